// Small behaviours around the two players: the on/off buttons of the settings page, a click
// sound for any button, and a sound when an effect object appears or disappears.
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {
class UiButton;
}

namespace game {

/// An on/off button for sound effects (`sound` true) or music (false). Its child 1 is the off
/// sign, shown while the chosen player is off.
class DisableMusicOnClick : public platform::Behaviour {
  public:
    bool sound = false;
    platform::UiButton* button = nullptr;

    void start() override;
    void click();

  private:
    bool chosenPlayerOff() const;
    void showOffSign(bool off);
};

/// Plays the button click when its object is clicked (OnClick is invoked by name).
class PlaySoundOnClick : public platform::Behaviour {
  public:
    void OnClick();
    static void defineUiMethods();
};

/// Plays a sound each time its object becomes active and each time it becomes inactive.
class ParticleSound : public platform::Behaviour {
  public:
    enum class Sounds { none = 0, levelUp = 1, smokePuff = 2 };

    Sounds onEnableSound = Sounds::none;
    Sounds onDisableSound = Sounds::none;

    void onEnable() override { playSound(onEnableSound); }
    /// Silent when its scene is being torn down: leaving a level plays no burst of effects.
    void onDisable() override;
    void playSound(Sounds s);
};

} // namespace game
