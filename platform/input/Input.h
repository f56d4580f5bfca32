// Keys and touches as the game reads them, once per frame.
//
// Keys are named by their physical place on the keyboard (scancodes), so W, A and D sit where they
// should on any layout. Touches come from touch events, and the left mouse button is one more
// touch; the mouse events that SDL makes up from touches are ignored so a finger counts once.
// Screen points are in the 1280x720 reference screen: x to the right, y up, origin bottom-left.
//
// InputSystem::beginFrame (the first thing in a frame) ends the edges of the previous frame,
// reads the window's events and the injected ones, and from then on the frame sees one state.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/ReferenceScreen.h"
#include "platform/engine/Engine.h"

#include <SDL_events.h>
#include <SDL_scancode.h>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

/// A physical key; the values are SDL scancodes.
enum class Key : int {
    A = SDL_SCANCODE_A,
    B = SDL_SCANCODE_B,
    C = SDL_SCANCODE_C,
    D = SDL_SCANCODE_D,
    E = SDL_SCANCODE_E,
    F = SDL_SCANCODE_F,
    G = SDL_SCANCODE_G,
    H = SDL_SCANCODE_H,
    I = SDL_SCANCODE_I,
    J = SDL_SCANCODE_J,
    K = SDL_SCANCODE_K,
    L = SDL_SCANCODE_L,
    M = SDL_SCANCODE_M,
    N = SDL_SCANCODE_N,
    O = SDL_SCANCODE_O,
    P = SDL_SCANCODE_P,
    Q = SDL_SCANCODE_Q,
    R = SDL_SCANCODE_R,
    S = SDL_SCANCODE_S,
    T = SDL_SCANCODE_T,
    U = SDL_SCANCODE_U,
    V = SDL_SCANCODE_V,
    W = SDL_SCANCODE_W,
    X = SDL_SCANCODE_X,
    Y = SDL_SCANCODE_Y,
    Z = SDL_SCANCODE_Z,
    Num0 = SDL_SCANCODE_0,
    Num1 = SDL_SCANCODE_1,
    Num2 = SDL_SCANCODE_2,
    Num3 = SDL_SCANCODE_3,
    Num4 = SDL_SCANCODE_4,
    Num5 = SDL_SCANCODE_5,
    Num6 = SDL_SCANCODE_6,
    Num7 = SDL_SCANCODE_7,
    Num8 = SDL_SCANCODE_8,
    Num9 = SDL_SCANCODE_9,
    Return = SDL_SCANCODE_RETURN,
    Escape = SDL_SCANCODE_ESCAPE,
    Backspace = SDL_SCANCODE_BACKSPACE,
    Tab = SDL_SCANCODE_TAB,
    Space = SDL_SCANCODE_SPACE,
    Left = SDL_SCANCODE_LEFT,
    Right = SDL_SCANCODE_RIGHT,
    Up = SDL_SCANCODE_UP,
    Down = SDL_SCANCODE_DOWN,
    LeftShift = SDL_SCANCODE_LSHIFT,
    RightShift = SDL_SCANCODE_RSHIFT,
    LeftCtrl = SDL_SCANCODE_LCTRL,
    RightCtrl = SDL_SCANCODE_RCTRL,
    LeftAlt = SDL_SCANCODE_LALT,
    RightAlt = SDL_SCANCODE_RALT,
    F1 = SDL_SCANCODE_F1,
    F2 = SDL_SCANCODE_F2,
    F3 = SDL_SCANCODE_F3,
    F4 = SDL_SCANCODE_F4,
    F5 = SDL_SCANCODE_F5,
    F6 = SDL_SCANCODE_F6,
    F7 = SDL_SCANCODE_F7,
    F8 = SDL_SCANCODE_F8,
    F9 = SDL_SCANCODE_F9,
    F10 = SDL_SCANCODE_F10,
    F11 = SDL_SCANCODE_F11,
    F12 = SDL_SCANCODE_F12,
};

/// The kinds of device a player holds; prompts on screen follow the last one used. The mouse goes
/// with the keyboard (a desktop player aims with one and presses the other), a finger is touch.
enum class InputDevice { keyboard, touch, controller };

enum class TouchPhase { began, moved, stationary, ended, canceled };

struct Touch {
    /// Small number, the lowest free one when the touch began; the mouse is a touch like any other.
    int fingerId = 0;
    Vec2 position;
    /// Movement since the previous frame, in screen points.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::began;
};

/// Where the 1280x720 reference screen lies in the window, in the window's own coordinates
/// (the letterbox). The drawing side keeps it current.
struct ScreenViewport {
    float x = 0.0f;
    float y = 0.0f;
    float width = ReferenceScreen::kWidth;
    float height = ReferenceScreen::kHeight;
    /// The window's size in the same coordinates (touch events arrive as fractions of it).
    float windowWidth = ReferenceScreen::kWidth;
    float windowHeight = ReferenceScreen::kHeight;
};

/// Told of window events the input side reads but does not own (close, focus, resize, the
/// fullscreen keys). The display implements it.
class WindowEventHandler {
  public:
    virtual ~WindowEventHandler() = default;
    virtual void windowEvent(const SDL_Event& event) = 0;
    virtual void toggleFullscreen() = 0;
};

class Input {
  public:
    static constexpr int kMaxTouches = 10;

    /// Held now.
    static bool getKey(Key key);
    /// Went down in this frame.
    static bool getKeyDown(Key key);
    /// Went up in this frame.
    static bool getKeyUp(Key key);
    /// Some key went down, or some touch began, in this frame: the user is there.
    static bool anyPressThisFrame();
    /// Where a mouse pointer rests over the window (screen points), for hover looks; false when
    /// there is none (touch screens, the pointer outside the window).
    static bool hoverPosition(Vec2& out) {
        out = s_hover;
        return s_hasHover;
    }

    static int touchCount() { return s_touchCount; }
    /// The touch at `index`, oldest first.
    static const Touch& touch(int index) { return s_touches[static_cast<std::size_t>(index)]; }
    static std::span<const Touch> touches() {
        return {s_touches.data(), static_cast<std::size_t>(s_touchCount)};
    }

    /// The device that gave the latest input: a key or mouse button, a finger, or the playing game
    /// controller (a button, or a stick or trigger leaving its rest). The keyboard until then.
    static InputDevice lastDevice() { return s_lastDevice; }
    /// Frames in which each device gave input since the last reset (run reports count them).
    static int framesUsed(InputDevice device) { return s_framesUsed[static_cast<std::size_t>(device)]; }

    /// False while the window has lost focus or is minimised: no key is held, no touch is down.
    static bool hasFocus() { return s_focused; }

    /// The key SDL calls `name` ("Space", "A", "Left"), or nothing.
    static std::optional<Key> keyFromName(std::string_view name);

    // Injection for tests (and tools): applied at the next beginFrame, like real events.
    static void injectKey(Key key, bool down);
    /// `id` is any number naming the finger; positions are screen points.
    static void injectTouch(std::int64_t id, TouchPhase phase, Vec2 position);

    // Called by the frame and the window.
    /// Ends the previous frame's edges, then applies the queued events.
    static void beginFrame();
    /// Feeds one window event; returns true when input used it.
    static bool handleEvent(const SDL_Event& event);
    static void setViewport(ScreenViewport viewport) { s_viewport = viewport; }
    static const ScreenViewport& viewport() { return s_viewport; }
    /// Releases every key and cancels every touch when focus goes; ignores input until it comes back.
    static void setFocused(bool focused);
    /// Forgets everything (between tests).
    static void reset();

    /// Window coordinates to a screen point through the viewport.
    static Vec2 windowToScreen(float wx, float wy);

  private:
    struct Injected {
        enum class Kind { key, touch } kind;
        Key key;
        bool down;
        std::int64_t id;
        TouchPhase phase;
        Vec2 position;
    };

    static void keyChanged(int scancode, bool down);
    /// After the frame's events: which devices gave input this frame.
    static void noteDevices(bool padUsed);
    static void touchEvent(std::int64_t id, TouchPhase phase, Vec2 position);
    static int findTouch(std::int64_t id);
    static int lowestFreeFingerId();

    static constexpr int kKeyCount = SDL_NUM_SCANCODES;
    static constexpr int kMaxInjected = 64;
    static constexpr std::int64_t kMouseId = -0x4d4f555345; // never an SDL finger id

    inline static std::array<bool, kKeyCount> s_held{};
    inline static std::array<bool, kKeyCount> s_down{};
    inline static std::array<bool, kKeyCount> s_up{};
    inline static std::array<Touch, kMaxTouches> s_touches{};
    inline static std::array<std::int64_t, kMaxTouches> s_touchSource{};
    /// An end that came in the same frame as its start waits one frame, so "began" is seen.
    inline static std::array<bool, kMaxTouches> s_endPending{};
    inline static std::array<Vec2, kMaxTouches> s_lastPosition{};
    inline static int s_touchCount = 0;
    inline static std::array<Injected, kMaxInjected> s_injected{};
    inline static int s_injectedCount = 0;
    inline static ScreenViewport s_viewport{};
    inline static bool s_focused = true;
    inline static bool s_mouseDown = false;
    inline static Vec2 s_hover{};
    inline static InputDevice s_lastDevice = InputDevice::keyboard;
    inline static std::array<int, 3> s_framesUsed{};
    inline static bool s_keyboardUsed = false; // this frame, a key or the mouse
    inline static bool s_touchUsed = false;    // this frame, a finger
    inline static bool s_hasHover = false;

    friend class InputSystem;
};

/// The frame's first system: polls the window's events (when a window exists) and feeds Input.
///
/// Every frame takes what is queued (pushed events, a pad plugged in). Asking the devices for new
/// events is system calls, though, and a windowless run with no pad open plays hundreds of frames
/// a second: there the devices are asked at most every windowlessPumpMs of wall time (a quit
/// signal or a pad plugged in waits that long at most), while a window or an open pad, real or
/// virtual, is asked every frame.
class InputSystem : public System {
  public:
    explicit InputSystem(WindowEventHandler* window = nullptr) : m_window(window) {}
    void setWindow(WindowEventHandler* window) { m_window = window; }
    void beginFrame() override;
    std::uint64_t windowlessPumpMs = 5;
    /// How many times this system asked SDL's devices for events (for tests).
    std::uint64_t pumps() const { return m_pumps; }

  private:
    bool pumpDue();
    void dispatch(const SDL_Event& event);
    WindowEventHandler* m_window;
    std::uint64_t m_lastPumpMs = 0;
    std::uint64_t m_pumps = 0;
    bool m_pumped = false;
};

} // namespace platform
