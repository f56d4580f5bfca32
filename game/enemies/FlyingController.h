// How fliers stay up. FlyingController lifts the flier whenever the ground comes within its hover
// height below it, so it bobs at about that height while EnemyAI carries it sideways; it rests
// while the flier dives. RandomFlyingDistance changes the hover height and lift from time to time.
#pragma once

#include "game/GameLayers.h"
#include "platform/engine/Behaviour.h"

namespace platform {
class Body;
class SceneObject;
} // namespace platform

namespace game {

class FlyingAttack;

class FlyingController : public platform::Behaviour {
  public:
    bool bFlyingAttack = true;               // the flier also dives (has a FlyingAttack)
    platform::SceneObject* rayPos = nullptr; // origin of the ground ray (the flier if unset)
    float distance = 2.0f;                   // hover height as authored
    float _distance = 2.0f;                  // hover height in use: distance or one less
    float jumpForce = 10.0f;                 // upward speed of each lift
    /// Below this height a flier is under the ground: it lifts without finding the ground.
    static constexpr float kBelowGround = -0.5f;
    platform::LayerMask layerMask = GameLayers::mask(GameLayers::kGround);
    FlyingAttack* flyingAttack = nullptr;

    /// Draws the hover height in use and stops the body.
    void onEnable() override;
    void lateUpdate() override;

  private:
    platform::Body* m_body = nullptr;
};

class RandomFlyingDistance : public platform::Behaviour {
  public:
    FlyingController* fc = nullptr;
    int minDistance = 1;
    int maxDistance = 2; // excluded
    float minSeconds = 5.0f;
    float maxSeconds = 10.0f;
    float seconds = 0.0f;
    float randomSeconds = 0.0f; // the current period

    void start() override;
    void lateUpdate() override;

  private:
    void drawPeriod();
};

} // namespace game
