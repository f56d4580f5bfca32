// The level's copy of the player's stats, on the player object. Damage, movement and reload work
// on this copy; nothing in a level writes back to the stored stats, so every level starts at full
// health.
#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

class PlayerStatsHandler : public platform::Behaviour {
  public:
    int health = 0;      // current health in the level; hits lower it
    float speed = 0.0f;  // running speed, world units per second
    int attackPower = 0; // declared copy; enemy damage reads the stored stats
    int defendPower = 0;
    int headshot = 0; // declared copy; enemy damage reads the stored stats
    float reloadSpeed = 0.0f;

    /// Copies the stats of PlayerManager::p, before any behaviour of the level starts. A level run
    /// without the start-up scene has no store: the copy then comes from the seed (logged).
    void awake() override;
};

} // namespace game
