/*
 * Keeps a per-frame snapshot of one controller in static state that the whole game shares. Plug
 * events reach open and close through handleEvent, which keep the pads in order of connection with
 * the first one as the playing pad. Buttons and axes are not taken from events: beginFrame polls
 * the playing pad, mixes in the injected values and finds edges by comparing with the snapshot it
 * is about to replace. The getters only read that snapshot, so their answers change when
 * beginFrame runs, which has to come after the frame's plug events.
 */
#include "platform/input/Gamepad.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The negative side reaches one step further than the positive: -32768 / 32767 is about -1.00003,
// which the clamp brings back to -1.
float stickValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}
} // namespace

bool Gamepad::startDevices() {
    if (s_started)
        return true;
    // s_started is set only on success, so a failed start can be tried again, and SDL's counted
    // subsystem start is matched by one quit in stopDevices.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::warn("game controllers are off: {}", SDL_GetError());
        return false;
    }
    s_started = true;
    return true;
}

void Gamepad::stopDevices() {
    if (!s_started)
        return;
    // Pads are closed while the subsystem still runs. Buttons and axes keep their last reading
    // until the next beginFrame finds no playing pad.
    for (int i = 0; i < s_count; ++i)
        SDL_GameControllerClose(s_pads[static_cast<std::size_t>(i)]);
    s_pads.fill(nullptr);
    s_count = 0;
    s_playing = nullptr;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s_started = false;
}

std::int32_t Gamepad::playingId() {
    if (!s_playing)
        return -1;
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s_playing));
}

bool Gamepad::getButton(PadButton button) {
    const int b = static_cast<int>(button);
    return b >= 0 && b < kButtons && s_held[static_cast<std::size_t>(b)];
}

bool Gamepad::getButtonDown(PadButton button) {
    const int b = static_cast<int>(button);
    return b >= 0 && b < kButtons && s_down[static_cast<std::size_t>(b)];
}

float Gamepad::axis(PadAxis which) {
    const int a = static_cast<int>(which);
    return a >= 0 && a < kAxes ? s_axes[static_cast<std::size_t>(a)] : 0.0f;
}

// True for the one frame in which the pull crosses kTriggerPressed: 0.4 then 0.6 gives an edge,
// 0.6 then 0.7 does not.
bool Gamepad::triggerDown(PadAxis trigger) {
    const int a = static_cast<int>(trigger);
    return a >= 0 && a < kAxes && triggerHeld(trigger) && !s_triggerWas[static_cast<std::size_t>(a)];
}

void Gamepad::injectButton(PadButton button, bool down) {
    const int b = static_cast<int>(button);
    if (b < 0 || b >= kButtons)
        return;
    s_injectedButtons[static_cast<std::size_t>(b)] = down;
    // Releasing the button does not undo this; connected() stays true until reset.
    s_injectedActive = true;
}

void Gamepad::injectAxis(PadAxis which, float value) {
    const int a = static_cast<int>(which);
    if (a < 0 || a >= kAxes)
        return;
    // An injected 0 hands the axis back to the real pad, because beginFrame lets only nonzero
    // injected values win.
    s_injectedAxes[static_cast<std::size_t>(a)] = std::clamp(value, -1.0f, 1.0f);
    s_injectedActive = true;
}

void Gamepad::open(int deviceIndex) {
    if (s_count >= kMaxPads) {
        log::warn("more than {} game controllers: the newest is ignored", kMaxPads);
        return;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        log::warn("a game controller could not be opened: {}", SDL_GetError());
        return;
    }
    // A pad already open (SDL reports pads present at start once more) is not counted twice.
    for (int i = 0; i < s_count; ++i)
        if (s_pads[static_cast<std::size_t>(i)] == pad) {
            // SDL counts opens of the same device, so this drops just the extra reference and the
            // pad stays usable.
            SDL_GameControllerClose(pad);
            return;
        }
    s_pads[static_cast<std::size_t>(s_count++)] = pad;
    if (!s_playing)
        s_playing = pad;
    log::info("game controller \"{}\" connected",
              SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
}

// Removal events carry an instance id, while added events carry a device index, so the pad is
// searched for by id; an id that was never opened changes nothing.
void Gamepad::close(std::int32_t instanceId) {
    for (int i = 0; i < s_count; ++i) {
        SDL_GameController* pad = s_pads[static_cast<std::size_t>(i)];
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != instanceId)
            continue;
        SDL_GameControllerClose(pad);
        // Keep the order of connection: the next oldest pad plays.
        for (int j = i; j + 1 < s_count; ++j)
            s_pads[static_cast<std::size_t>(j)] = s_pads[static_cast<std::size_t>(j + 1)];
        // With pads A, B, C and A removed, the shift leaves B, C, C; this clears the last slot,
        // and B plays.
        s_pads[static_cast<std::size_t>(--s_count)] = nullptr;
        s_playing = s_count > 0 ? s_pads[0] : nullptr;
        log::info("a game controller was disconnected; {} left", s_count);
        return;
    }
}

bool Gamepad::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        open(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        close(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMAPPED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        // Read as state in beginFrame.
        return true;
    default:
        return false;
    }
}

void Gamepad::beginFrame() {
    // Has to run before the axes are overwritten below, as s_axes still holds the previous frame
    // here.
    for (int a = 0; a < kAxes; ++a)
        s_triggerWas[static_cast<std::size_t>(a)] = s_axes[static_cast<std::size_t>(a)] >= kTriggerPressed;
    s_used = false;
    for (int b = 0; b < kButtons; ++b) {
        const auto i = static_cast<std::size_t>(b);
        bool held = s_injectedButtons[i];
        if (s_playing)
            held =
                held || SDL_GameControllerGetButton(s_playing, static_cast<SDL_GameControllerButton>(b)) != 0;
        // s_held[i] is still last frame's value, so the edge must be taken before the next line
        // replaces it.
        s_down[i] = held && !s_held[i];
        s_held[i] = held;
        s_used = s_used || s_down[i];
    }
    for (int a = 0; a < kAxes; ++a) {
        const auto i = static_cast<std::size_t>(a);
        float value = 0.0f;
        if (s_playing)
            value = stickValue(SDL_GameControllerGetAxis(s_playing, static_cast<SDL_GameControllerAxis>(a)));
        // SDL's sticks point y down; the game's screen points y up.
        const bool vertical = a == SDL_CONTROLLER_AXIS_LEFTY || a == SDL_CONTROLLER_AXIS_RIGHTY;
        if (vertical)
            value = -value;
        // Comes after the flip because injected values already have y up.
        if (s_injectedAxes[i] != 0.0f)
            value = s_injectedAxes[i];
        // The rest zone only decides s_used; small values are still stored and returned by axis().
        // Going from 0.1 to 0.35 counts as use, from 0.35 to 0.8 does not.
        const bool wasResting = std::fabs(s_axes[i]) < kRestZone;
        s_axes[i] = value;
        s_used = s_used || (wasResting && std::fabs(value) >= kRestZone);
    }
}

// A button still physically held gives a new down edge at the next beginFrame, since s_held no
// longer remembers it.
void Gamepad::reset() {
    s_held.fill(false);
    s_down.fill(false);
    s_axes.fill(0.0f);
    s_triggerWas.fill(false);
    s_injectedButtons.fill(false);
    s_injectedAxes.fill(0.0f);
    s_injectedActive = false;
    s_used = false;
}

} // namespace platform
