/*
 * Scales the alpha of a panel's elements over time, each from its own authored value. The two
 * vectors filled in awake are paired by index; onEnable rewinds the fade, and update drives it,
 * asking the subclass for the curve and calling its finished once at the end.
 */
#include "game/presentation/PanelFades.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiElement.h"

#include <algorithm>

namespace game {

UiFade::UiFade() {
    m_elements.reserve(kElementsHeld);
    m_alpha.reserve(kElementsHeld);
}

void UiFade::awake() {
    object().getBehavioursInChildren(m_elements, true);
    m_alpha.reserve(m_elements.size());
    for (platform::UiElement* e : m_elements)
        m_alpha.push_back(e->color.a);
}

void UiFade::onEnable() {
    m_elapsed = 0.0f;
    m_done = false;
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        m_elements[i]->color.a = m_alpha[i] * alphaAt(0.0f);
}

void UiFade::update() {
    if (m_done)
        return;
    m_elapsed += platform::Time::unscaledDeltaTime;
    // 0.1 s into a 0.4 s fade gives t = 0.25; a duration of 0 ends the fade on its first update
    // instead of dividing by it.
    const float t = duration > 0.0f ? std::min(1.0f, m_elapsed / duration) : 1.0f;
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        m_elements[i]->color.a = m_alpha[i] * alphaAt(t);
    if (t >= 1.0f) {
        m_done = true;
        finished();
    }
}

void PanelFadeOut::finished() {
    if (disableWhenDone)
        setEnabled(false);
    object().setActive(false);
}

} // namespace game
