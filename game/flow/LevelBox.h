// One box of the level menu: child 0 the title ("Level 3" or "LOCKED"), child 1 the button (its
// child 0 the button's text), child 2 the best rating ("?" until the level is scored). Choosing
// an open box selects its level and moves the menu to its next step.
#pragma once

#include "game/profile/LevelManager.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

#include <optional>
#include <string_view>

namespace platform {
class UiButton;
}

namespace game {

class LevelBox : public platform::Behaviour {
  public:
    int level = 1; // 1-based
    bool enable = false;
    std::optional<Level> lvl; // read when it starts
    platform::UiButton* button = nullptr;

    /// Reads the store once and fills the box; a locked box's button is not interactable.
    void start() override;
    /// Selects the level, moves the selector to step 1 and hides the level list (the grandparent).
    void click();
    /// A press on a locked box: it shakes and clacks (called by the box's own backing button).
    void refuse();

    /// The letter of a best score; empty for 0 or below (the box keeps its "?").
    static std::string_view getRate(int score);
    static platform::Color getRateColor(int score);

  private:
    platform::Routine shake();
};

/// A level box of a text-label list: child 0 the number, child 1 the rating, child 2 the lock
/// sign, child 3's child 1 the "not yet scored" marker. Its click is invoked by name ("OnClick").
class LoadGameLevelOnClick : public platform::Behaviour {
  public:
    int level = 1;
    bool enable = false;
    std::optional<Level> lvl;

    void start() override;
    void OnClick();
    static void defineUiMethods();
};

} // namespace game
