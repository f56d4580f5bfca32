// A bar beside a weapon number: its fill shows the number (read from the text it sits by) as a
// share of a full value; for a fire rate, seconds between shots, a shorter wait fills more.
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {
class SceneObject;
class UiText;
} // namespace platform

namespace game {

class WeaponStatBar : public platform::Behaviour {
  public:
    platform::UiText* source = nullptr;
    platform::SceneObject* fill = nullptr;
    float full = 100.0f;  // the value that fills the bar (the fastest wait for a fire rate)
    bool inverse = false; // fire rate: share = full / value

    void lateUpdate() override;
    /// The share a value fills, 0..1.
    float share(float value) const;
};

} // namespace game
