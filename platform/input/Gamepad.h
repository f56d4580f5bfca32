// Game controllers through SDL's game-controller layer: any number may be plugged in and out
// while the game runs, and the one connected longest plays. Its buttons and axes are read once
// per frame, after the window's events, so a frame sees one state.
//
// Sticks are in -1..1 with y up (SDL's y points down); triggers are in 0..1. A trigger past
// kTriggerPressed also reads as held, with a down edge like a button.
#pragma once

#include "platform/core/Math.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <array>
#include <cstdint>

namespace platform {

/// A controller button by its place on an Xbox-style pad; the values are SDL's.
enum class PadButton : int {
    a = SDL_CONTROLLER_BUTTON_A,
    b = SDL_CONTROLLER_BUTTON_B,
    x = SDL_CONTROLLER_BUTTON_X,
    y = SDL_CONTROLLER_BUTTON_Y,
    back = SDL_CONTROLLER_BUTTON_BACK,
    start = SDL_CONTROLLER_BUTTON_START,
    leftShoulder = SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    rightShoulder = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    dpadUp = SDL_CONTROLLER_BUTTON_DPAD_UP,
    dpadDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    dpadLeft = SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    dpadRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

enum class PadAxis : int {
    leftX = SDL_CONTROLLER_AXIS_LEFTX,
    leftY = SDL_CONTROLLER_AXIS_LEFTY,
    rightX = SDL_CONTROLLER_AXIS_RIGHTX,
    rightY = SDL_CONTROLLER_AXIS_RIGHTY,
    leftTrigger = SDL_CONTROLLER_AXIS_TRIGGERLEFT,
    rightTrigger = SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};

class Gamepad {
  public:
    static constexpr int kMaxPads = 8;
    /// A trigger pulled this far counts as held.
    static constexpr float kTriggerPressed = 0.5f;

    /// Opens SDL's game-controller layer; pads already plugged in arrive as events. Refused
    /// (logged, returns false) when SDL cannot start it; the game then runs without pads.
    static bool startDevices();
    static void stopDevices();

    /// A pad is plugged in (or one is injected).
    static bool connected() { return s_playing != nullptr || s_injectedActive; }
    static int count() { return s_count; }
    /// SDL's instance id of the pad that plays, or -1.
    static std::int32_t playingId();

    static bool getButton(PadButton button);
    static bool getButtonDown(PadButton button);
    static float axis(PadAxis axis);
    static Vec2 leftStick() { return {axis(PadAxis::leftX), axis(PadAxis::leftY)}; }
    static Vec2 rightStick() { return {axis(PadAxis::rightX), axis(PadAxis::rightY)}; }
    static bool triggerHeld(PadAxis trigger) { return axis(trigger) >= kTriggerPressed; }
    static bool triggerDown(PadAxis trigger);
    /// Something on the playing pad changed this frame (a button went down, a stick or trigger
    /// left its rest): the pad is the device in use.
    static bool usedThisFrame() { return s_used; }

    // Injection for tests and scripts: an injected pad holds what it was told until told again
    // and reads as connected; real pads still count.
    static void injectButton(PadButton button, bool down);
    /// Sticks with y up, as read.
    static void injectAxis(PadAxis axis, float value);

    /// Plugs and unplugs pads; true when the event was a controller's.
    static bool handleEvent(const SDL_Event& event);
    /// Reads the playing pad (after the frame's events): buttons, axes and their edges.
    static void beginFrame();
    /// Forgets injections and edges (between tests); open pads stay open.
    static void reset();

  private:
    static constexpr int kButtons = SDL_CONTROLLER_BUTTON_MAX;
    static constexpr int kAxes = SDL_CONTROLLER_AXIS_MAX;
    /// Sticks this close to rest count as untouched when deciding which device is in use.
    static constexpr float kRestZone = 0.3f;

    static void open(int deviceIndex);
    static void close(std::int32_t instanceId);

    inline static std::array<SDL_GameController*, kMaxPads> s_pads{};
    inline static int s_count = 0;
    inline static SDL_GameController* s_playing = nullptr;
    inline static std::array<bool, kButtons> s_held{};
    inline static std::array<bool, kButtons> s_down{};
    inline static std::array<float, kAxes> s_axes{};
    inline static std::array<bool, kAxes> s_triggerWas{};
    inline static std::array<bool, kButtons> s_injectedButtons{};
    inline static std::array<float, kAxes> s_injectedAxes{};
    inline static bool s_injectedActive = false;
    inline static bool s_used = false;
    inline static bool s_started = false;
};

} // namespace platform
