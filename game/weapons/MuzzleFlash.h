// A muzzle flash: shown for a moment each time it is switched on, a little different each shot.
#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

class MuzzleFlash : public platform::Behaviour {
  public:
    static constexpr float kSeconds = 0.05f;
    float baseScale = 1.0f;

    void onEnable() override;
    void hide();
};

} // namespace game
