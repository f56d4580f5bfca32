// The Escape key (a phone's back key): a level pauses and resumes, a screen goes back to the
// title menu through the scene loader, the title menu asks whether to quit.
#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

class EscapeKey : public platform::Behaviour {
  public:
    enum class Mode { pauseLevel, backToMenu, askToQuit };

    Mode mode = Mode::backToMenu;

    void update() override;
};

} // namespace game
