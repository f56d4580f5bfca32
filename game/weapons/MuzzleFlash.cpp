/*
 * Scales the flash to between 0.8 and 1.15 times baseScale at each activation, then hides it by
 * timer.
 */
#include "game/weapons/MuzzleFlash.h"

#include "platform/core/Random.h"
#include "platform/engine/SceneObject.h"

namespace game {

void MuzzleFlash::onEnable() {
    const float s = baseScale * platform::Random::range(0.8f, 1.15f);
    transform().setLocalScale({s, s, 1});
    invoke(&MuzzleFlash::hide, kSeconds);
}

void MuzzleFlash::hide() {
    object().setActive(false);
}

} // namespace game
