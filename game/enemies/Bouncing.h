// Keeps a bouncer bouncing toward the player: launched at (velocityX, velocityY) toward the
// player each time it becomes active, and sent off again at that speed from every collision that
// leaves it too fast. Its attack zone, used up on the player, comes back 1 s after a bounce.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class Body;
class SceneObject;
} // namespace platform

namespace game {

class Bouncing : public platform::Behaviour {
  public:
    platform::Ref<platform::SceneObject> target; // the player
    float velocityX = 10.0f;                     // redrawn at start within +-1
    float velocityY = 10.0f;                     // redrawn at start within +-2
    platform::SceneObject* attackCollider = nullptr;

    void start() override;
    /// A bouncer taken from the pool is launched again (the first launch waits for start).
    void onEnable() override;
    void onCollisionEnter(const platform::Collision& collision) override;
    void enable();

  private:
    void launch();
    void faceTravel();
    platform::Body* m_body = nullptr;
    bool m_started = false;
};

} // namespace game
