// The level HUD's health: a bar whose child 0 (the fill) is scaled in x to health / full health,
// and a read-out "Health: 95/100". Both read the player's in-level stats copy.
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {
class SceneObject;
class UiText;
} // namespace platform

namespace game {

class PlayerStatsHandler;

class PlayerHealthBar : public platform::Behaviour {
  public:
    platform::SceneObject* player = nullptr; // tagged "Player"
    bool disableOnZero = true;
    PlayerStatsHandler* pStatsH = nullptr;
    float value = 1.0f; // health / full health, kept within 0..1 after each step
    float prevValue = 0.0f;
    float maxHealth = 0.0f;
    float currentHealth = 0.0f;
    platform::SceneObject* fillBar = nullptr; // child 0

    void start() override;
    /// The fill shows the unclamped fraction; the bar never turns with its parent.
    void lateUpdate() override;
};

class GetPlayerHealthStats : public platform::Behaviour {
  public:
    platform::SceneObject* player = nullptr;
    PlayerStatsHandler* pStatsH = nullptr;
    float maxHealth = 0.0f;
    float currentHealth = 0.0f;
    platform::UiText* text = nullptr;

    void start() override;
    void lateUpdate() override;
};

/// The player tagged "Player" and its stats copy; logs once per caller when there is none.
PlayerStatsHandler* findPlayerStats(platform::SceneObject*& player);

} // namespace game
