// Small behaviours that let authored UI drive the level's game state. In a scene without a game
// state holder they log once and change nothing.
#pragma once

#include "game/flow/GameController.h"
#include "platform/core/LogOnce.h"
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

  private:
    platform::LogOnce m_noHolder;
};

/// Sets its state when its own button is clicked (it listens from its first start) and when its
/// OnClick is invoked by name. A click of its own button reaches it both ways; it applies the
/// state once.
class ChangeStateOnClick : public platform::Behaviour {
  public:
    GameController::State state = GameController::State::play;
    platform::UiButton* button = nullptr;

    void start() override;
    void click();
    void OnClick();

    /// Makes OnClick invokable by name; called once when the game's content is registered.
    static void defineUiMethods();

  private:
    // Set by the listener on its own button, which then invokes OnClick by name in the same click.
    bool m_clickedByListener = false;
    platform::LogOnce m_noHolder;
};

/// Switches its own object off in the first late step in which the level reaches its state.
class DisableOnState : public platform::Behaviour {
  public:
    GameController::State state = GameController::State::gameover;

    void lateUpdate() override;
};

} // namespace game
