// On an attack zone or an enemy projectile: touching the player calls its hit (and slows it
// first when the attack slows). A trigger contact with anything uses the attacker up; a
// collision contact only when it struck the player.
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {
struct Collision;
}

namespace game {

class HitPlayerOnTrigger : public platform::Behaviour {
  public:
    bool disableOnly = true; // used up by deactivation (true) or destruction (false)
    int damage = 1;          // replaced by the enemy's attack power; the enemy-projectile pool writes it
    bool slowPlayer = false;
    float slowPlayerSeconds = 1.0f;

    void start() override;
    void onTriggerEnter(const platform::Collision& collision) override;
    void onCollisionEnter(const platform::Collision& collision) override;

  private:
    /// Hits the player when the other side belongs to it; true when it did.
    bool hitPlayer(const platform::Collision& collision);
    void useUp();
};

} // namespace game
