// A general menu button: its authored action decides what a click does (change scene through
// the loader, pause or resume the level, restart, the next level, the sound and music signs).
#pragma once

#include "platform/engine/Behaviour.h"

namespace platform {
class UiButton;
}

namespace game {

class ActionOnClick : public platform::Behaviour {
  public:
    enum class ActionClick {
        Exit = 0,
        LevelMenu = 1,
        SubMenu = 2,
        Settings = 3,
        MainMenu = 4,
        Play = 5,
        Pause = 6,
        Resume = 7,
        Restart = 8,
        Next = 9,
        PlayLevel = 10,
        Disable = 11,
        DisableParent = 12,
        DisableParent2 = 13,
        goTolevel1 = 14,
        soundOnOff = 15,
        musicOnOff = 16,
    };

    ActionClick actionClick = ActionClick::Exit;
    platform::UiButton* button = nullptr; // its own, taken at start

    /// Registers click; a sound or music button shows its off sign (child 0) while that player is off.
    void start() override;
    /// The click sound, then the action. Pause and Resume leave a won or lost level as it is.
    void click();

  private:
    void updateOffSign();
    bool m_mainMenuRequested = false; // MainMenu loads "Menu" once
};

} // namespace game
