/*
 * Builds the frame's keys and touches from real and injected events, which all pass through
 * keyChanged and touchEvent. InputSystem::beginFrame sets the order: Input::beginFrame clears old
 * edges, ages touches and replays injections, then SDL's queue is drained through dispatch, then
 * the pad is polled, and noteDevices finally records which devices were used. Dispatch takes out
 * the fullscreen keys, offers the rest to Input and then to Gamepad, and gives the window what
 * neither wanted. While focus is away, keyChanged and touchEvent drop whatever they receive.
 */
#include "platform/input/Input.h"

#include "platform/core/ReferenceScreen.h"
#include "platform/input/AppFocus.h"
#include "platform/input/Gamepad.h"
#include "platform/input/VirtualPad.h"

#include <SDL.h>
#include <algorithm>

namespace platform {

// Shows the state after the frame's last event. A key pressed and released within one frame reads
// false here, although getKeyDown and getKeyUp are both true.
bool Input::getKey(Key key) {
    const int k = static_cast<int>(key);
    return k >= 0 && k < kKeyCount && s_held[static_cast<std::size_t>(k)];
}

bool Input::getKeyDown(Key key) {
    const int k = static_cast<int>(key);
    return k >= 0 && k < kKeyCount && s_down[static_cast<std::size_t>(k)];
}

bool Input::getKeyUp(Key key) {
    const int k = static_cast<int>(key);
    return k >= 0 && k < kKeyCount && s_up[static_cast<std::size_t>(k)];
}

std::optional<Key> Input::keyFromName(std::string_view name) {
    // SDL needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string text(name);
    const SDL_Scancode code = SDL_GetScancodeFromName(text.c_str());
    if (code == SDL_SCANCODE_UNKNOWN)
        return std::nullopt;
    return static_cast<Key>(code);
}

// Keys and touches share one queue, so their relative order is kept; once kMaxInjected entries
// wait, further ones are dropped silently.
void Input::injectKey(Key key, bool down) {
    if (s_injectedCount >= kMaxInjected)
        return;
    s_injected[static_cast<std::size_t>(s_injectedCount++)] = {Injected::Kind::key, key, down, 0, {}, {}};
}

void Input::injectTouch(std::int64_t id, TouchPhase phase, Vec2 position) {
    if (s_injectedCount >= kMaxInjected)
        return;
    // Key::A and false only fill the key fields, which beginFrame does not read for a touch.
    s_injected[static_cast<std::size_t>(s_injectedCount++)] = {
        Injected::Kind::touch, Key::A, false, id, phase, position};
}

void Input::beginFrame() {
    s_down.fill(false);
    s_up.fill(false);

    // Touches that ended last frame leave; the rest rest until they move again.
    int kept = 0;
    // Compacts the arrays in place. kept never passes i, so no unread entry is overwritten, and
    // the order stays oldest first.
    for (int i = 0; i < s_touchCount; ++i) {
        const auto si = static_cast<std::size_t>(i);
        Touch t = s_touches[si];
        if (t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled)
            continue;
        const auto ki = static_cast<std::size_t>(kept);
        t.deltaPosition = {};
        // The touch showed "began" last frame, so its postponed end shows now and it leaves at the
        // next beginFrame.
        if (s_endPending[si]) {
            t.phase = TouchPhase::ended;
        } else {
            t.phase = TouchPhase::stationary;
        }
        s_touches[ki] = t;
        s_touchSource[ki] = s_touchSource[si];
        s_lastPosition[ki] = s_lastPosition[si];
        s_endPending[ki] = false;
        ++kept;
    }
    s_touchCount = kept;

    // Replayed after the clearing above, so their edges last for this frame. The queue is emptied
    // even when lost focus makes the events count for nothing.
    for (int i = 0; i < s_injectedCount; ++i) {
        const Injected& e = s_injected[static_cast<std::size_t>(i)];
        if (e.kind == Injected::Kind::key) {
            keyChanged(static_cast<int>(e.key), e.down);
        } else {
            touchEvent(e.id, e.phase, e.position);
        }
    }
    s_injectedCount = 0;
}

// Looks at keys and touches only; pad buttons do not count.
bool Input::anyPressThisFrame() {
    for (bool down : s_down)
        if (down)
            return true;
    for (const Touch& t : touches())
        if (t.phase == TouchPhase::began)
            return true;
    return false;
}

void Input::keyChanged(int scancode, bool down) {
    if (scancode < 0 || scancode >= kKeyCount || !s_focused)
        return;
    const auto k = static_cast<std::size_t>(scancode);
    // Edges need a real change: a second press of a held key, or a release of one not held, leaves
    // s_down and s_up alone.
    if (down && !s_held[k]) {
        s_down[k] = true;
        s_keyboardUsed = true;
    }
    if (!down && s_held[k])
        s_up[k] = true;
    s_held[k] = down;
}

// Ended touches are passed over because they stay listed until the next frame, and the same source
// may already be starting a new touch.
int Input::findTouch(std::int64_t id) {
    for (int i = 0; i < s_touchCount; ++i)
        if (s_touchSource[static_cast<std::size_t>(i)] == id &&
            s_touches[static_cast<std::size_t>(i)].phase != TouchPhase::ended)
            return i;
    return -1;
}

// With ids 0 and 2 in use it gives 1. A touch that ended this frame still occupies its id. The
// loop ends because the list is bounded by kMaxTouches.
int Input::lowestFreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = false;
        for (int i = 0; i < s_touchCount; ++i)
            used = used || s_touches[static_cast<std::size_t>(i)].fingerId == id;
        if (!used)
            return id;
    }
}

void Input::touchEvent(std::int64_t id, TouchPhase phase, Vec2 position) {
    if (!s_focused)
        return;
    const int index = findTouch(id);
    if (phase == TouchPhase::began) {
        // A touch refused here is never listed, so its later moves and its end find no index and
        // are ignored as well.
        if (index >= 0 || s_touchCount >= kMaxTouches)
            return;
        const auto i = static_cast<std::size_t>(s_touchCount);
        s_touches[i] = {lowestFreeFingerId(), position, {}, TouchPhase::began};
        s_touchSource[i] = id;
        s_lastPosition[i] = position;
        s_endPending[i] = false;
        ++s_touchCount;
        (id == kMouseId ? s_keyboardUsed : s_touchUsed) = true;
        return;
    }
    if (index < 0)
        return;
    const auto i = static_cast<std::size_t>(index);
    Touch& t = s_touches[i];
    // Adds up over the frame's events: x going 10, 14, 20 gives 4 + 6 = 10. The old position is
    // needed, so it is replaced afterwards.
    t.deltaPosition += position - t.position;
    t.position = position;
    if (phase == TouchPhase::moved || phase == TouchPhase::stationary) {
        // A touch that moves in its first frame keeps "began", or readers would miss the start.
        if (t.phase != TouchPhase::began)
            t.phase = TouchPhase::moved;
        return;
    }
    // Ended or canceled: a touch that began in this frame shows "began" first and ends next frame.
    if (t.phase == TouchPhase::began) {
        s_endPending[i] = true;
    } else {
        t.phase = phase;
    }
}

void Input::noteDevices(bool padUsed) {
    // Order matters when several devices are used in one frame: each gets its count, but the last
    // in this list becomes s_lastDevice, so a key and a pad button together give the controller.
    const std::pair<bool, InputDevice> used[] = {{s_keyboardUsed, InputDevice::keyboard},
                                                 {s_touchUsed, InputDevice::touch},
                                                 {padUsed, InputDevice::controller}};
    for (const auto& [yes, device] : used) {
        if (!yes)
            continue;
        s_lastDevice = device;
        ++s_framesUsed[static_cast<std::size_t>(device)];
    }
    s_keyboardUsed = false;
    s_touchUsed = false;
}

// For a 1920x1200 window with a 1920x1080 viewport at y 60, the point (960, 60) becomes (640,
// 720), the top edge. Points in the bars are not clamped: (960, 0) gives y 760. An empty viewport
// avoids the division and yields x 0 and y 720.
Vec2 Input::windowToScreen(float wx, float wy) {
    const ScreenViewport& v = s_viewport;
    const float sx = v.width > 0.0f ? (wx - v.x) * ReferenceScreen::kWidth / v.width : 0.0f;
    const float sy = v.height > 0.0f ? (wy - v.y) * ReferenceScreen::kHeight / v.height : 0.0f;
    return {sx, ReferenceScreen::kHeight - sy};
}

bool Input::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is consumed without effect, as the key is already held.
        if (e.key.repeat)
            return true;
        keyChanged(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::began
                                 : e.type == SDL_FINGERUP ? TouchPhase::ended
                                                          : TouchPhase::moved;
        const Vec2 p =
            windowToScreen(e.tfinger.x * s_viewport.windowWidth, e.tfinger.y * s_viewport.windowHeight);
        touchEvent(static_cast<std::int64_t>(e.tfinger.fingerId), phase, p);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also reports every touch as a mouse click; the touch event already counted it.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            return true;
        s_mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
        touchEvent(kMouseId, s_mouseDown ? TouchPhase::began : TouchPhase::ended,
                   windowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return true;
        // The hover point follows the pointer whether or not the button is down; only a drag goes
        // on to move the mouse's touch.
        s_hover = windowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        s_hasHover = true;
        if (!s_mouseDown)
            return true;
        touchEvent(kMouseId, TouchPhase::moved,
                   windowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return true;
    default:
        return false;
    }
}

void Input::setFocused(bool focused) {
    if (focused == s_focused)
        return;
    if (!focused) {
        s_hasHover = false;
        // Releases that happen while unfocused are ignored, so held keys are let go here, with an
        // up edge, or they would stay stuck.
        for (std::size_t k = 0; k < s_held.size(); ++k) {
            if (s_held[k])
                s_up[k] = true;
            s_held[k] = false;
        }
        // Canceled touches stay listed for the rest of the frame so readers can see the cancel;
        // the next beginFrame removes them.
        for (int i = 0; i < s_touchCount; ++i)
            s_touches[static_cast<std::size_t>(i)].phase = TouchPhase::canceled;
        s_mouseDown = false;
    }
    s_focused = focused;
    // Comes last, so s_focused and the released keys are already up to date when focus listeners
    // run.
    AppFocus::set(focused);
}

void Input::reset() {
    s_held.fill(false);
    s_down.fill(false);
    s_up.fill(false);
    // Zeroing the count is enough for the touch arrays: slots beyond it are not read, and a new
    // touch rewrites its slot.
    s_touchCount = 0;
    s_injectedCount = 0;
    s_focused = true;
    s_mouseDown = false;
    s_viewport = {};
    AppFocus::set(true);
    s_lastDevice = InputDevice::keyboard;
    s_framesUsed.fill(0);
    s_keyboardUsed = false;
    s_touchUsed = false;
    Gamepad::reset();
}

void InputSystem::beginFrame() {
    // Must come before the events are read, because it clears the edges they set.
    Input::beginFrame();
    // Pads are plugged and unplugged through events too, so they are polled even without a window.
    if (SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        if (pumpDue()) {
            SDL_PumpEvents();
            ++m_pumps;
        }
        SDL_Event event;
        // SDL_PeepEvents takes queued events without asking the devices, so pushed events arrive
        // even in frames that skip the pump; SDL_PollEvent would pump by itself.
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
            dispatch(event);
    }
    // Runs after the queue is drained, so a pad plugged in or removed this frame is already
    // accounted for, and before noteDevices, which needs its usedThisFrame.
    Gamepad::beginFrame();
    Input::noteDevices(Gamepad::usedThisFrame());
}

bool InputSystem::pumpDue() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 || Gamepad::count() > 0 || VirtualPad::live() > 0)
        return true;
    const std::uint64_t now = SDL_GetTicks64();
    // m_pumped lets the first call through whatever the clock says. With the default 5 ms and a
    // pump at 100, a call at 104 is refused and one at 105 pumps.
    if (m_pumped && now - m_lastPumpMs < windowlessPumpMs)
        return false;
    m_pumped = true;
    m_lastPumpMs = now;
    return true;
}

void InputSystem::dispatch(const SDL_Event& e) {
    // Repeats are left out so that holding the keys toggles only once; Input::handleEvent then
    // swallows them.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        // Alt+Enter and F11 belong to the window; the game never sees that Enter.
        if ((e.key.keysym.scancode == SDL_SCANCODE_RETURN && alt) ||
            e.key.keysym.scancode == SDL_SCANCODE_F11) {
            // Without a window the shortcut is still consumed, so the game reads the same keys
            // either way.
            if (m_window)
                m_window->toggleFullscreen();
            return;
        }
    }
    // This is the release after an Alt+Enter that Input never saw go down. An F11 release needs no
    // such check: it reaches keyChanged, which makes no edge for a key not held.
    if (e.type == SDL_KEYUP && e.key.keysym.scancode == SDL_SCANCODE_RETURN && !Input::getKey(Key::Return))
        return;
    if (Input::handleEvent(e) || Gamepad::handleEvent(e))
        return;
    if (m_window)
        m_window->windowEvent(e);
}

} // namespace platform
