// The game's physics layers: their numbers and names. Game code names layers through this header
// only; the engine knows layers by number.
#pragma once

#include "platform/physics/Layers.h"

namespace game {

struct GameLayers {
    static constexpr int kDefault = 0;
    static constexpr int kUI = 5;
    static constexpr int kPlayer = 8;
    /// The player's solid box, which stands on the ground and meets no enemy shape: monsters
    /// neither push the player nor are pushed by it. Its limbs stay on kPlayer for attacks.
    static constexpr int kPlayerBody = 11;
    static constexpr int kGround = 9;
    /// Where a mine moves once it has touched the ground.
    static constexpr int kAbilities = 10;
    static constexpr int kEnemy = 13;
    static constexpr int kEnemyShield = 19;

    template <class... L> static constexpr platform::LayerMask mask(L... layers) {
        return platform::Layers::mask(layers...);
    }
};

} // namespace game
