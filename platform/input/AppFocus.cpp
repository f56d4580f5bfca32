#include "platform/input/AppFocus.h"

#include <algorithm>

namespace platform {

int AppFocus::addListener(Listener listener) {
    const int id = s_nextId++;
    s_listeners.push_back({id, std::move(listener)});
    return id;
}

void AppFocus::removeListener(int id) {
    std::erase_if(s_listeners, [id](const Entry& e) { return e.id == id; });
}

void AppFocus::set(bool focused) {
    if (focused == s_focused)
        return;
    s_focused = focused;
    // A listener may remove itself while being told; walk by index over a stable count.
    const std::size_t count = s_listeners.size();
    for (std::size_t i = 0; i < count && i < s_listeners.size(); ++i) {
        if (s_listeners[i].listener)
            s_listeners[i].listener(focused);
    }
}

void AppFocus::reset() {
    s_focused = true;
    s_listeners.clear();
}

} // namespace platform
