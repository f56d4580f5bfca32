#include "game/presentation/ShakeIt.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Tween.h"

namespace game {

void ShakeIt::start() {
    originalPos = transform().localPosition();
    pos = originalPos;
    m_started = true;
}

void ShakeIt::shakeIt() {
    // A jolt asked for before the first start still returns to where the element stands now.
    if (!m_started)
        start();
    pos = originalPos - platform::Vec3{0.0f, kDrop, 0.0f};
    transform().setLocalPosition(pos);
    platform::Tween::moveLocal(object(), pos, originalPos, kReturnSeconds);
}

} // namespace game
