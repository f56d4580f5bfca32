#include "platform/ui/UiButton.h"

#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <string>
#include <utility>

namespace platform {

namespace {
struct NamedCaller {
    std::string name;
    std::function<bool(Behaviour&)> caller;
};
std::vector<NamedCaller>& callers() {
    static std::vector<NamedCaller> c;
    return c;
}
} // namespace

void UiMethods::add(std::string name, Caller caller) {
    callers().push_back({std::move(name), std::move(caller)});
}

bool UiMethods::invoke(Behaviour& target, std::string_view name) {
    for (const NamedCaller& c : callers())
        if (c.name == name && c.caller(target))
            return true;
    return false;
}

int UiButton::addListener(Listener listener) {
    const int id = m_nextId++;
    m_listeners.push_back({id, std::move(listener)});
    return id;
}

void UiButton::removeListener(int id) {
    std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
}

bool UiButton::click() {
    if (!interactable || !isActiveAndEnabled())
        return false;
    // A listener may add or remove listeners, or switch the button off: walk by index over the
    // count at the start, and stop when the button is gone.
    Ref<UiButton> self(this);
    const std::size_t count = m_listeners.size();
    for (std::size_t i = 0; i < count && self && i < m_listeners.size(); ++i) {
        Listener copy = m_listeners[i].listener;
        if (copy)
            copy();
    }
    if (!self)
        return true;
    for (const auto& b : object().behaviours())
        UiMethods::invoke(*b, "OnClick");
    return true;
}

} // namespace platform
