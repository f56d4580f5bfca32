// The reward chest of a level: a dying monster may place it where it fell, one kill in six, at
// most three times a level. Child 0 of its object is the chest (a falling body; below it the
// object with the RewardChest and its trigger).
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace game {

class RewardsController : public platform::Behaviour {
  public:
    static inline platform::Ref<RewardsController> s;

    bool ready = false;   // chests can drop in this level
    float seconds = 0.0f; // kept for the authored scenes; nothing reads it
    int totalChestSpawn = 0;

    static constexpr int kMaxChests = 3;
    static constexpr int kOneIn = 6;

    void awake() override;

    /// Called by a monster's death at its position: may place the chest there. A chest that is
    /// open now (the player took it and its reward is running) stays where it is and the drop
    /// does not count; a closed one on screen moves and starts closed again.
    void spawn(platform::Vec3 position);
    /// Sets the level playing again (for a control to call).
    void playState();
};

} // namespace game
