// The small bar over an enemy: its fill (the bar's child 1) is scaled in x to the fraction of
// full health left. It hides itself one late step after health reaches 0 and shows again when
// the enemy is next taken from the pool.
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {
class SceneObject;
}

namespace game {

class EnemyStats;

class EnemyHealthBar : public platform::Behaviour {
  public:
    static constexpr std::size_t kFillChild = 1;

    EnemyStats* eStats = nullptr; // the enemy's, on the bar's parent
    float value = 1.0f;           // fraction of full health shown
    float prevValue = 0.0f;       // declared; nothing reads it
    float maxHealth = 0.0f;       // enemy health at the bar's last reset
    float currentHealth = 0.0f;
    platform::SceneObject* fillBar = nullptr;

    /// Reset: the enemy's root activates first, so the health read here is already restored.
    void onEnable() override;
    void start() override;
    void lateUpdate() override;

  private:
    void resetBar();
};

} // namespace game
