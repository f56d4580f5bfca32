// Whether the game window has the user's attention. When the window loses focus or is
// minimised, input stops and listeners (the audio mute, a level's pause) are told once; when it
// comes back they are told again.
#pragma once

#include <functional>
#include <vector>

namespace platform {

class AppFocus {
  public:
    using Listener = std::function<void(bool focused)>;

    static bool focused() { return s_focused; }
    /// Returns an id for removeListener. Listeners are called on the game thread, in the order
    /// they were added, from the frame's first phase.
    static int addListener(Listener listener);
    static void removeListener(int id);
    /// Called by the window; a repeat of the current state tells nobody.
    static void set(bool focused);
    static void reset();

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    inline static bool s_focused = true;
    inline static int s_nextId = 1;
    inline static std::vector<Entry> s_listeners;
};

} // namespace platform
