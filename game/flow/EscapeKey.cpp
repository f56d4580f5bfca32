/*
 * Turns a back press into one step back. update polls the key for the current mode and calls
 * goBack, which lets closeOpenPage use up the press before the mode decides what happens. In a
 * level, the behaviour also listens for focus changes between onEnable and onDisable, and update
 * sets the UI navigation from the game state on every frame.
 */
#include "game/flow/EscapeKey.h"

#include "game/Comfort.h"
#include "game/Controls.h"
#include "game/flow/GameController.h"
#include "game/flow/PopupWindow.h"
#include "game/flow/SceneLoads.h"
#include "game/flow/SceneNames.h"
#include "game/flow/SettingsControls.h"
#include "platform/input/AppFocus.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"

namespace game {

using platform::Gamepad;
using platform::PadButton;

void EscapeKey::onEnable() {
    // A listener id of 0 means none is registered, so a repeated enable does not add a second one.
    if (mode != Mode::pauseLevel || m_focusListener != 0)
        return;
    // The callback holds a Ref and tests it, so a focus change that arrives after this object is
    // gone does nothing.
    platform::Ref<EscapeKey> self(this);
    m_focusListener = platform::AppFocus::addListener([self](bool focused) {
        if (self)
            self->pauseOnFocusLoss(focused);
    });
}

void EscapeKey::onDisable() {
    if (m_focusListener != 0)
        platform::AppFocus::removeListener(m_focusListener);
    m_focusListener = 0;
    // A level left in the middle of play hands the next scene its navigation back.
    if (mode == Mode::pauseLevel)
        if (platform::UiSystem* ui = platform::UiSystem::current())
            ui->navigation = true;
}

void EscapeKey::pauseOnFocusLoss(bool focused) {
    if (focused || !Comfort::pauseOnFocusLoss())
        return;
    // Only a running level is paused; a won, lost or not yet started one keeps its state when
    // focus goes.
    if (GameController* gc = GameController::s.get(); gc && gc->state == GameController::State::play)
        gc->state = GameController::State::pause;
}

bool EscapeKey::backPressed() const {
    if (mode == Mode::pauseLevel)
        return GameInput::pressed(GameAction::pause);
    return platform::Input::getKeyDown(platform::Key::Escape) || Gamepad::getButtonDown(PadButton::b);
}

void EscapeKey::update() {
    if (mode == Mode::pauseLevel)
        if (platform::UiSystem* ui = platform::UiSystem::current()) {
            const GameController* gc = GameController::s.get();
            // Navigation is on in every state but play, so the pause and result screens can be
            // used from the keyboard; without a state holder it stays on.
            ui->navigation = !gc || gc->state != GameController::State::play;
        }
    // Escape while a key is being rebound belongs to the rebinding.
    if (backPressed() && !KeyRebindButton::isCapturing())
        goBack();
}

bool EscapeKey::closeOpenPage() {
    if (PopupWindow* popup = PopupWindow::s.get(); popup && popup->isOpen()) {
        popup->close();
        return true;
    }
    // The search ends at the first active button, and the result of its click decides whether the
    // press counts as used.
    for (const auto& back : pageBacks)
        if (platform::UiButton* b = back.get(); b && b->isActiveAndEnabled())
            return b->click();
    return false;
}

void EscapeKey::goBack() {
    if (closeOpenPage())
        return;
    switch (mode) {
    case Mode::pauseLevel:
        if (GameController* gc = GameController::s.get()) {
            // In the start, win, gameover and rewards states neither branch applies, so the key
            // does nothing.
            if (gc->state == GameController::State::play)
                gc->state = GameController::State::pause;
            else if (gc->state == GameController::State::pause)
                gc->state = GameController::State::play;
        }
        break;
    case Mode::backToMenu:
        loadThroughLoader(kMenuScene);
        break;
    case Mode::askToQuit:
        if (PopupWindow* popup = PopupWindow::s.get())
            popup->exitWindow();
        break;
    }
}

} // namespace game
