// The level's panel switcher: children 0..4 of its object are the start, play, win, game-over and
// pause panels; in every late step the panel follows the game state (at most one step late), the
// pause freezes the game one second of game time after its panel shows, a reward freezes it at
// once, and the win panel gets the level's result and letter.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class SceneObject;
}

namespace game {

class PlayUIController : public platform::Behaviour {
  public:
    /// Game time from the pause panel to the freeze.
    static constexpr float kPauseFreezeDelay = 1.0f;

    static inline platform::Ref<PlayUIController> s;

    platform::SceneObject* startUI = nullptr;
    platform::SceneObject* playUI = nullptr;
    platform::SceneObject* winUI = nullptr;
    platform::SceneObject* gameOverUI = nullptr;
    platform::SceneObject* pauseUI = nullptr;

    void awake() override { s = this; }
    /// Takes the five panels, switches them all off and the start panel on.
    void onEnable() override;
    void lateUpdate() override;

    /// The delayed freeze of the pause.
    void paused();
    void showWinUI();
    /// Drops a pause's freeze that has not happened yet (resume, or a button leaving the panel).
    static void cancelPendingFreeze();

  private:
    static bool showing(const platform::SceneObject* panel);
};

} // namespace game
