// A runner that blows itself up next to the player: attackingDelay after EnemyAI starts the
// attack, an explosion, a camera kick, and one hit on the player if any of its shapes lie within
// radius. The monster counts as gone at the blast — off the wave once, no XP, no coins, and shots
// in the tenth of a second before it switches off change nothing. A monster already dying does
// not go off.
#pragma once

#include "game/GameLayers.h"
#include "platform/engine/Behaviour.h"

#include <vector>

namespace platform {
class Shape;
}

namespace game {

class EnemyAI;
class EnemyHitController;
class EnemyStats;

class SuicideAttack : public platform::Behaviour {
  public:
    /// Seconds between the blast and the monster switching off.
    static constexpr float kDisableDelay = 0.1f;

    float attackingDelay = 0.3f;
    float radius = 1.5f; // blast radius, world units
    platform::LayerMask layerMask = GameLayers::mask(GameLayers::kPlayer);
    bool isAttacking = false; // the blast has gone off
    EnemyAI* ai = nullptr;
    EnemyStats* stats = nullptr;
    float secondsDelay = 0.0f;
    float secondsReturn = 0.0f;

    void start() override;
    void onEnable() override;
    void lateUpdate() override;
    void disable();

  private:
    void blowUp();
    void hurtPlayer();
    EnemyHitController* m_hit = nullptr;
    std::vector<platform::Shape*> m_inBlast; // reused scratch
};

} // namespace game
