// The popup service of a scene: a message window (and the other windows) over a backdrop.
// Child 0 is the backdrop, child 1 the message window whose child 1 carries the message text.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string_view>

namespace game {

class PopupWindow : public platform::Behaviour {
  public:
    static inline platform::Ref<PopupWindow> s;

    void awake() override { s = this; }
    /// Backdrop on, the message window on with `msg`.
    void show(std::string_view msg);
    /// Backdrop on, the exit confirmation (child 2) on.
    void exitWindow();
    void close();
};

} // namespace game
