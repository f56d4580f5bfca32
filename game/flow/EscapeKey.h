// Going back, from the keyboard's Escape (a phone's back key) or a controller: an open popup
// window closes first, then an open page (through its own back button); otherwise a level
// pauses and resumes, a screen goes back to the title menu through the scene loader, and the
// title menu asks whether to quit.
//
// In a level the key is the bound pause action (Escape unless rebound) or the pad's Start; on
// screens it is Escape or the pad's B. In a level it also pauses the game when the window loses
// focus (a comfort setting, on by default), and keeps the UI's keyboard navigation off while
// the game plays, so Tab and Space stay the player's.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace platform {
class UiButton;
}

namespace game {

class EscapeKey : public platform::Behaviour {
  public:
    enum class Mode { pauseLevel, backToMenu, askToQuit };

    Mode mode = Mode::backToMenu;
    /// Back buttons of pages that open over the scene; the first active one is clicked.
    std::vector<platform::Ref<platform::UiButton>> pageBacks;

    /// Goes back one step, as the key does.
    void goBack();

    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    bool backPressed() const;
    bool closeOpenPage();
    void pauseOnFocusLoss(bool focused);

    int m_focusListener = 0;
};

} // namespace game
