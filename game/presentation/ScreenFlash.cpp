#include "game/presentation/ScreenFlash.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiImage.h"

namespace game {

void ScreenFlash::awake() {
    m_image = object().getBehaviourInChildren<platform::UiImage>(true);
}

void ScreenFlash::onEnable() {
    m_alpha = peakAlpha;
    apply();
}

void ScreenFlash::lateUpdate() {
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
