/*
 * Wires the window's two buttons to their clicks; the play button leads back from the window to
 * the running level.
 */
#include "game/rewards/RewardsVideoButtons.h"

#include "game/flow/GameController.h"
#include "game/flow/PopupWindow.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"

namespace game {

using namespace platform;

void PlayRewardsVideoOnClick::start() {
    button = getBehaviour<UiButton>();
    if (!button) {
        log::warn("\"{}\" has no button to listen to", object().name);
        return;
    }
    // The listener holds a Ref and tests it, so a click after this behaviour is gone does nothing.
    Ref<PlayRewardsVideoOnClick> self(this);
    button->addListener([self] {
        if (self)
            self->click();
    });
}

void PlayRewardsVideoOnClick::click() {
    SceneObject* window = object().parent();
    SceneObject* popupObject = window ? window->parent() : nullptr;
    if (PopupWindow* popup = popupObject ? popupObject->getBehaviour<PopupWindow>() : nullptr)
        popup->close();
    // Runs even when no popup was found, so the level still leaves `rewards`.
    if (GameController* gc = GameController::s.get())
        gc->changeState(GameController::State::play);
}

void ShowRewardsVideoOnClick::start() {
    button = getBehaviour<UiButton>();
    if (button)
        button->addListener([] {});
}

} // namespace game
