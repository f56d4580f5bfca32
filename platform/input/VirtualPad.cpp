#include "platform/input/VirtualPad.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {
Sint16 rawAxis(float value) {
    return static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

int deviceIndexOf(std::int32_t instanceId) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == instanceId)
            return i;
    return -1;
}
} // namespace

VirtualPad::VirtualPad(const char* name) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        log::warn("no virtual pad: the game-controller layer is off");
        return;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        log::warn("no virtual pad: {}", SDL_GetError());
        return;
    }
    m_instanceId = SDL_JoystickGetDeviceInstanceID(index);
    // Our own handle, so the pad can be driven before the controller layer has opened it.
    m_joystick = SDL_JoystickOpen(index);
    if (!m_joystick) {
        log::warn("no virtual pad: {}", SDL_GetError());
        SDL_JoystickDetachVirtual(index);
        m_instanceId = -1;
        return;
    }
    ++s_live;
    releaseAll();
}

VirtualPad::~VirtualPad() {
    // With the joystick layer shut down (the window's side goes first at exit) SDL has already
    // closed and detached the pad: the handle is gone.
    if (m_joystick)
        --s_live;
    if (!m_joystick || SDL_WasInit(SDL_INIT_JOYSTICK) == 0)
        return;
    SDL_JoystickClose(m_joystick);
    const int index = deviceIndexOf(m_instanceId);
    if (index >= 0)
        SDL_JoystickDetachVirtual(index);
}

void VirtualPad::setButton(PadButton button, bool down) {
    if (m_joystick)
        SDL_JoystickSetVirtualButton(m_joystick, static_cast<int>(button), down ? 1 : 0);
}

void VirtualPad::setAxis(PadAxis axis, float value) {
    if (!m_joystick)
        return;
    const bool trigger = axis == PadAxis::leftTrigger || axis == PadAxis::rightTrigger;
    const bool vertical = axis == PadAxis::leftY || axis == PadAxis::rightY;
    // SDL's sticks point y down; a virtual trigger spans the whole axis, at rest at its minimum.
    const float raw = trigger ? std::clamp(value, 0.0f, 1.0f) * 2.0f - 1.0f : (vertical ? -value : value);
    Sint16 v = rawAxis(raw);
    if (trigger && value <= 0.0f)
        v = SDL_JOYSTICK_AXIS_MIN;
    SDL_JoystickSetVirtualAxis(m_joystick, static_cast<int>(axis), v);
}

void VirtualPad::setStick(PadAxis xAxis, Vec2 value) {
    setAxis(xAxis, value.x);
    setAxis(xAxis == PadAxis::leftX ? PadAxis::leftY : PadAxis::rightY, value.y);
}

void VirtualPad::releaseAll() {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        setButton(static_cast<PadButton>(b), false);
    for (PadAxis a : {PadAxis::leftX, PadAxis::leftY, PadAxis::rightX, PadAxis::rightY})
        setAxis(a, 0.0f);
    setAxis(PadAxis::leftTrigger, 0.0f);
    setAxis(PadAxis::rightTrigger, 0.0f);
}

} // namespace platform
