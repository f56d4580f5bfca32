// On an attack zone or an enemy projectile: touching the player calls its hit (and slows it
// first when the attack slows). A trigger contact with anything uses the attacker up; a
// collision contact only when it struck the player. It is used up once: a projectile that
// overlaps two limbs in one step hurts once.
#pragma once

#include "game/pools/PoolData.h"
#include "platform/engine/Behaviour.h"

namespace platform {
struct Collision;
}

namespace game {

class HitPlayerOnTrigger : public platform::Behaviour, public DamageReceiver {
  public:
    bool disableOnly = true; // used up by deactivation (true) or destruction (false)
    int damage = 1;          // replaced by the enemy's attack power; the enemy-projectile pool writes it
    bool slowPlayer = false;
    float slowPlayerSeconds = 1.0f;

    void receiveDamage(int value) override { damage = value; }

    void start() override;
    void onEnable() override { m_usedUp = false; }
    void onTriggerEnter(const platform::Collision& collision) override;
    void onCollisionEnter(const platform::Collision& collision) override;

  private:
    /// Hits the player when the other side belongs to it; true when it did.
    bool hitPlayer(const platform::Collision& collision);
    void useUp();
    bool m_usedUp = false; // until the next activation
};

} // namespace game
