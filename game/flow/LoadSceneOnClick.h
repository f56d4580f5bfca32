// A scene-change button: saves the wallet and the player's stats, then half a second later loads
// a named scene, the selected level or the next level. Its click is invoked by name ("OnClick").
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

#include <string>

namespace game {

class LoadSceneOnClick : public platform::Behaviour {
  public:
    /// Real seconds from the click to the load: a paused level (time scale 0) still leaves.
    static constexpr float kLoadDelay = 0.5f;

    std::string sceneName;
    bool loadSelectedLevel = false;
    bool loadNextLevel = false; // wins over loadSelectedLevel

    /// Time scale 1, saves, the click sound, and the load kLoadDelay later (a second click restarts the
    /// wait).
    void OnClick();
    /// Loads at once, not through the scene loader; refused while another load runs.
    void loadScene();
    /// The scene loadScene would load now.
    std::string targetScene() const;

    static void defineUiMethods();

  private:
    platform::Routine delayedLoad();
};

} // namespace game
