// Refused actions answer in the scene's popup window; a scene without one logs the message.
#pragma once

#include <string_view>

namespace game {

/// Shows `msg` through PopupWindow::s, or logs it when the scene has no popup window.
void showRefusal(std::string_view msg);

} // namespace game
