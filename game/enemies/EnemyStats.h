// An enemy's numbers. Health is restored to its authored value each time the enemy is taken
// from the pool; pursuit and attacks read the rest and never change health.
#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

class EnemyStats : public platform::Behaviour {
  public:
    int level = 1; // declared; nothing reads it
    int xp = 1;    // paid to the player for the kill
    int health = 100;
    float speed = 1.0f; // base walking speed, units per second (EnemyAI draws around it)
    int attackPower = 1;
    float attackRange = 1.0f; // length of EnemyAI's range ray
    float attackRate = 1.0f;  // seconds between two attacks
    int _health = 0;          // full health, copied from `health` at creation

    void awake() override;
    /// Health back to full, before any child (the health bar) activates.
    void onEnable() override;
    void reset() { health = _health; }
};

} // namespace game
