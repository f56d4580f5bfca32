// Hops without pause: whenever the ground is within `distance` below rayPos, the body is thrown
// up at jumpForce, squashes and stretches back, and a puff of smoke marks the take-off. While
// game time stands still it stays as it is.
#pragma once

#include "game/GameLayers.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace platform {
class Body;
class SceneObject;
} // namespace platform

namespace game {

class ConstantJump : public platform::Behaviour {
  public:
    /// The squash of a take-off: the y scale drops to this and grows back by the frame time.
    static constexpr float kSquash = 0.8f;

    platform::SceneObject* rayPos = nullptr; // the hopper itself if unset
    float distance = 0.2f;                   // ground ray length
    float jumpForce = 10.0f;
    platform::LayerMask layerMask = GameLayers::mask(GameLayers::kGround);

    void start() override;
    void lateUpdate() override;

  private:
    platform::Routine scaleBounce();
    platform::Body* m_body = nullptr;
    float m_fullScaleY = 0.0f; // the authored y scale, read at the first take-off
};

} // namespace game
