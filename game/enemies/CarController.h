// The hearse that drives across the level: it waits `delay` seconds of play, then drives toward
// and past the player at `speed`, its contact behaviours hurting whoever it meets. While it is
// off screen one sign per stretch marks it. Once it has crossed the whole view and left it on
// the far side it switches itself off, and its sign goes with it.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace game {

class CarController : public platform::Behaviour {
  public:
    float speed = 10.0f;
    float delay = 1.0f; // seconds of play before it drives
    platform::Vec3 dir; // (1, 0, 0) toward a player to the right, else (-1, 0, 0)
    bool showIcon = false;
    float oriDelay = 1.0f; // delay as authored

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

  private:
    bool m_seen = false; // has been inside the view since it started driving
};

} // namespace game
