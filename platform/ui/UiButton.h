// A button: click listeners, an interactable flag, and a pressed look (it grows slightly and
// darkens while a finger holds it; a button that is not interactable is dimmed and ignores
// touches). A click runs, in order, every listener added with addListener, then every method
// named "OnClick" (see UiMethods) of the behaviours on the button's object.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

#include <functional>
#include <vector>

namespace platform {

class UiButton : public Behaviour {
  public:
    using Listener = std::function<void()>;

    UiButton() { m_listeners.reserve(4); }

    bool interactable = true;
    /// Reachable by keyboard and controller navigation (Tab, arrows, the d-pad). Controls held
    /// during play (move, jump, ability buttons) are not: they belong to the fingers.
    bool focusable = true;
    float pressedScale = 1.08f;
    /// Under a resting mouse pointer it grows a little, so it reads as pressable.
    float hoverScale = 1.04f;
    Color pressedTint{0.85f, 0.85f, 0.85f, 1.0f};
    Color disabledTint{0.55f, 0.55f, 0.6f, 0.75f};

    /// Returns an id for removeListener.
    int addListener(Listener listener);
    void removeListener(int id);
    void removeAllListeners() { m_listeners.clear(); }
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }

    /// Clicks it as a finger would: nothing when it is not interactable or not active.
    /// Returns whether the click ran.
    bool click();

    bool isPressed() const { return m_pressed > 0; }
    /// Called by the UI system as fingers press and release it.
    void setPressed(bool pressed) { m_pressed += pressed ? 1 : (m_pressed > 0 ? -1 : 0); }
    void onDisable() override { m_pressed = 0; }

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> m_listeners;
    int m_nextId = 1;
    int m_pressed = 0;
};

/// Methods that buttons invoke by name. Register a class's method once at start-up:
/// `UiMethods::define<LoadSceneOnClick>("OnClick", &LoadSceneOnClick::OnClick);`
class UiMethods {
  public:
    template <class T> static void define(std::string name, void (T::*method)()) {
        add(std::move(name), [method](Behaviour& b) -> bool {
            auto* t = dynamic_cast<T*>(&b);
            if (!t)
                return false;
            (t->*method)();
            return true;
        });
    }
    /// Calls the method `name` of `target` if its class defined one; returns whether it did.
    static bool invoke(Behaviour& target, std::string_view name);

  private:
    using Caller = std::function<bool(Behaviour&)>;
    static void add(std::string name, Caller caller);
};

} // namespace platform
