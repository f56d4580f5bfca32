/*
 * Shows and hides popups by switching child objects on and off. The openers all go through open(),
 * which needs both the backdrop and the wanted child and switches neither on if one is absent.
 * show() writes its message into the window before opening it, and close() walks whatever children
 * exist.
 */
#include "game/flow/PopupWindow.h"

#include "platform/core/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"

namespace game {

using namespace platform;

void PopupWindow::awake() {
    s = this;
}

bool PopupWindow::open(std::size_t index) {
    SceneObject* backdrop = object().child(kBackdrop);
    SceneObject* window = object().child(index);
    if (!backdrop || !window) {
        // One flag covers every index: after the first report, a different missing window also
        // fails without a log line.
        if (!m_reportedLayout) {
            log::error("PopupWindow \"{}\" has no window {} (it has {} children); nothing opens",
                       object().name, index, object().childCount());
            m_reportedLayout = true;
        }
        return false;
    }
    backdrop->setActive(true);
    window->setActive(true);
    return true;
}

void PopupWindow::show(std::string_view msg) {
    SceneObject* window = object().child(kMessage);
    SceneObject* line = window ? window->child(1) : nullptr;
    UiText* text = line ? line->getBehaviour<UiText>() : nullptr;
    // Without its text the window stays shut, so no blank or earlier message appears.
    if (!text) {
        log::warn("PopupWindow: the message window has no text; \"{}\" is not shown", msg);
        return;
    }
    text->setText(msg);
    open(kMessage);
}

void PopupWindow::exitWindow() {
    open(kExit);
}

void PopupWindow::rateWindow() {
    open(kRate);
}

void PopupWindow::rewardsVideoWindow() {
    open(kRewardsVideo);
}

void PopupWindow::close() {
    for (std::size_t i = 0; i < object().childCount(); ++i)
        object().child(i)->setActive(false);
}

// The same test as open(), but it neither logs nor switches anything.
bool PopupWindow::canShow(std::size_t index) const {
    return object().child(kBackdrop) && object().child(index);
}

bool PopupWindow::isOpen() const {
    const SceneObject* backdrop = object().child(kBackdrop);
    return backdrop && backdrop->activeSelf();
}

void PopupWindow::exitGame() {
    Runtime::requestQuit();
}

} // namespace game
