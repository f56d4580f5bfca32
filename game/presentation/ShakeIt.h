// A drop-and-return jolt for a UI element: shakeIt() drops it 10 reference pixels and tweens it
// back to where it first stood over 0.25 s. Bound to UI events by the screens that want it.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace game {

class ShakeIt : public platform::Behaviour {
  public:
    static constexpr float kDrop = 10.0f;
    static constexpr float kReturnSeconds = 0.25f;

    platform::Vec3 originalPos; // local position when first started
    platform::Vec3 pos;         // the displaced position

    void start() override;
    void shakeIt();

  private:
    bool m_started = false;
};

} // namespace game
