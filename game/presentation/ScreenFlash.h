// A full-screen tint that shows itself each time it becomes active: it starts at `peakAlpha` and
// fades to nothing over `seconds` of game time, then switches its object off. The camera's hit
// flash is one (CameraController::hitScreen restarts it by switching it off and on).
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {
class UiImage;
}

namespace game {

class ScreenFlash : public platform::Behaviour {
  public:
    float peakAlpha = 0.45f;
    float seconds = 0.3f;
    /// The player's hurt flash: its strength follows the hit-flash comfort setting and its tint
    /// the damage colour of the chosen palette. At 0 % it never shows.
    bool hurtFlash = false;

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    float alpha() const { return m_alpha; }

  private:
    void apply();
    platform::UiImage* m_image = nullptr;
    float m_alpha = 0.0f;
};

} // namespace game
