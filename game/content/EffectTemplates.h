// The templates of the effects a fight throws up: blood, smoke, slashes, sparks off a shield, the
// laser's bubbles, the off-screen sign, the headshot and reload messages and the floating numbers,
// each at its pool slot's path.
#pragma once

#include "platform/core/Math.h"

#include <memory>

namespace platform {
class SceneObject;
}

namespace game {

void registerEffectTemplates();

/// A floating number (damage, coins, XP) in `color`: above its point (`pivotY` 0), on it (0.5)
/// or below it (1); it rises as it fades, then goes back to its pool.
std::unique_ptr<platform::SceneObject> floatingText(platform::Color color, float pivotY);

} // namespace game
