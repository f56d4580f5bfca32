/*
 * Runs a tint's alpha down from its peak: onEnable sets the level and, for a hurt flash, the
 * colour; lateUpdate lowers it and finally switches the object off.
 */
#include "game/presentation/ScreenFlash.h"

#include "game/Comfort.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiImage.h"

namespace game {

void ScreenFlash::awake() {
    m_image = object().getBehaviourInChildren<platform::UiImage>(true);
}

void ScreenFlash::onEnable() {
    m_alpha = peakAlpha;
    if (hurtFlash) {
        m_alpha *= Comfort::hitFlash();
        if (m_image) {
            const platform::Color c = Comfort::damageColor();
            m_image->color = {c.r, c.g, c.b, m_image->color.a};
        }
    }
    apply();
}

void ScreenFlash::lateUpdate() {
    // With the defaults, 0.1 s takes 0.15 off 0.45. The rate uses peakAlpha, so a hurt flash at
    // half strength is gone in half the time; with seconds at 0 the whole alpha goes at once.
    m_alpha -= seconds > 0.0f ? platform::Time::deltaTime * peakAlpha / seconds : m_alpha;
    if (m_alpha <= 0.0f) {
        m_alpha = 0.0f;
        apply();
        object().setActive(false);
        return;
    }
    apply();
}

void ScreenFlash::apply() {
    if (m_image)
        m_image->color.a = m_alpha;
}

} // namespace game
