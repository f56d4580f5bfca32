/*
 * Looks the popup up on each call, so a refusal follows whichever popup window is current then.
 */
#include "game/flow/Refusal.h"

#include "game/flow/PopupWindow.h"
#include "platform/core/Log.h"

namespace game {

void showRefusal(std::string_view msg) {
    if (PopupWindow* popup = PopupWindow::s.get()) {
        popup->show(msg);
        return;
    }
    platform::log::info("no popup window in this scene: \"{}\"", msg);
}

} // namespace game
