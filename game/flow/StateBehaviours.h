// Small behaviours that let authored UI drive the level's game state.
#pragma once

#include "game/flow/GameController.h"
#include "platform/engine/Behaviour.h"

namespace platform {
class UiButton;
}

namespace game {

/// Sets its state when clicked (its OnClick is invoked by name) and whenever its object is
/// switched off — closing the panel that carries it applies the state too.
class ChangeGameState : public platform::Behaviour {
  public:
    GameController::State state = GameController::State::play;

    void OnClick();
    void onDisable() override;

    /// Makes OnClick invokable by name; called once when the game's content is registered.
    static void defineUiMethods();
};

/// Sets its state when its own button is clicked (and when invoked by name as clicked).
class ChangeStateOnClick : public platform::Behaviour {
  public:
    GameController::State state = GameController::State::play;
    platform::UiButton* button = nullptr;

    void start() override;
    void click();
    static void defineUiMethods();
};

/// Switches its own object off in the first late step in which the level reaches its state.
class DisableOnState : public platform::Behaviour {
  public:
    GameController::State state = GameController::State::gameover;

    void lateUpdate() override;
};

} // namespace game
