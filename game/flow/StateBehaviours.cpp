#include "game/flow/StateBehaviours.h"

#include "platform/core/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"

#include <utility>

namespace game {

namespace {
void applyState(GameController::State state, platform::LogOnce& noHolder, const platform::SceneObject& by) {
    if (GameController* gc = GameController::s.get()) {
        gc->changeState(state);
        return;
    }
    noHolder.warn("\"{}\": no game state holder in this scene, its state changes are ignored", by.name);
}
} // namespace

void ChangeGameState::OnClick() {
    applyState(state, m_noHolder, object());
}

void ChangeGameState::onDisable() {
    // A scene being torn down switches everything off: that closes no panel, and the holder it
    // would write to is going too.
    if (GameController::s && !object().isUnloading())
        applyState(state, m_noHolder, object());
}

void ChangeGameState::defineUiMethods() {
    platform::UiMethods::define<ChangeGameState>("OnClick", &ChangeGameState::OnClick);
}

void ChangeStateOnClick::start() {
    button = getBehaviour<platform::UiButton>();
    if (!button) {
        platform::log::warn("\"{}\" has no button to listen to", object().name);
        return;
    }
    platform::Ref<ChangeStateOnClick> self(this);
    button->addListener([self] {
        if (!self)
            return;
        self->click();
        self->m_clickedByListener = true;
    });
}

void ChangeStateOnClick::click() {
    applyState(state, m_noHolder, object());
}

void ChangeStateOnClick::OnClick() {
    if (std::exchange(m_clickedByListener, false))
        return; // the same click of its own button, already applied by the listener
    click();
}

void ChangeStateOnClick::defineUiMethods() {
    platform::UiMethods::define<ChangeStateOnClick>("OnClick", &ChangeStateOnClick::OnClick);
}

void DisableOnState::lateUpdate() {
    if (gameStateIs(state))
        object().setActive(false);
}

} // namespace game
