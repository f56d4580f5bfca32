// A game controller made in software through SDL's virtual joystick driver (SDL 2.24 or later):
// to SDL and to Gamepad it is a pad like one in a hand, with the standard layout, so whatever
// drives it (a bot, a test) goes through the same hot-plug and reading path as a player.
//
// It arrives as a plugged-in pad at the next frame's events and is unplugged when the object
// goes (or by SDL itself, when the controller layer stops first). Sticks take -1..1 with y up, as Gamepad
// reads them; triggers take 0..1.
#pragma once

#include "platform/core/Math.h"
#include "platform/input/Gamepad.h"

#include <SDL_joystick.h>
#include <cstdint>

namespace platform {

class VirtualPad {
  public:
    /// Plugs the pad in. Refused (logged; ok() is false and every setter does nothing) when the
    /// controller layer is off or SDL has no virtual joysticks.
    explicit VirtualPad(const char* name = "Virtual Pad");
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool ok() const { return m_joystick != nullptr; }
    /// How many pads are plugged in through this class now: their state reaches SDL's readers
    /// only when SDL's devices are asked for events, so input asks every frame while any lives.
    static int live() { return s_live; }
    /// SDL's instance id, the one Gamepad::playingId() names once the pad plays; -1 when not ok.
    std::int32_t instanceId() const { return m_instanceId; }

    void setButton(PadButton button, bool down);
    void setAxis(PadAxis axis, float value);
    void setStick(PadAxis xAxis, Vec2 value);
    /// Everything let go: buttons up, sticks centred, triggers at rest.
    void releaseAll();

  private:
    SDL_Joystick* m_joystick = nullptr;
    std::int32_t m_instanceId = -1;
    inline static int s_live = 0;
};

} // namespace platform
