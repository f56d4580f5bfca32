/*
 * Turns the bot's decisions into the state of a virtual gamepad. The decision methods only fill
 * m_move, m_aim, m_fire, m_wanted and m_taps; lateUpdate writes these to the pad and clears them.
 * A decision therefore lasts one frame and must be repeated to keep its effect. What was down in
 * the previous frame is remembered separately, to space out the presses.
 */
#include "game/player/PadBotHands.h"

#include "game/Comfort.h"
#include "game/player/PlayerInputController.h"
#include "game/player/UseAbilitiesOnClick.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Gamepad.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace game {

using platform::Gamepad;
using platform::PadAxis;
using platform::PadButton;
using platform::Vec2;

void PadBotHands::start() {
    m_input = getBehaviour<PlayerInputController>();
    m_pad = std::make_unique<platform::VirtualPad>("Bot Pad");
    // A pad that failed to open is dropped, so a null m_pad is the one sign of having none.
    if (!m_pad->ok())
        m_pad.reset();
}

void PadBotHands::onDestroy() {
    m_pad.reset();
}

void PadBotHands::aimAndFire(platform::Vec3 worldPoint) {
    const platform::SceneObject* hand = m_input ? m_input->handPos.get() : nullptr;
    const platform::Vec3 origin = hand ? hand->transform().position() : transform().position();
    const Vec2 d{worldPoint.x - origin.x, worldPoint.y - origin.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // An offset of (3, 4) has length 5 and gives (0.6, 0.8). A target exactly at the hand has no
    // direction and would divide by zero, so the aim is left as it was.
    if (length > 0.0f)
        m_aim = Vec2{d.x / length, d.y / length}; // the stick all the way: the aim snaps to it
    m_fire = true;
}

bool PadBotHands::useAbility(std::string_view name) {
    const UseAbilitiesOnClick* button = UseAbilitiesOnClick::find(name);
    const std::optional<GameAction> action = UseAbilitiesOnClick::actionOf(name);
    // False means that nothing was tapped.
    if (!button || !button->usable() || !action)
        return false;
    tap(GameInput::padControl(*action));
    return true;
}

void PadBotHands::press(platform::UiButton& button) {
    m_wanted = &button;
}

void PadBotHands::tap(const GameInput::PadControl& control) {
    // A control on the trigger has no button index, so it uses the extra last slot.
    m_taps[control.trigger ? kLeftTriggerTap : tapIndex(control.button)] = true;
}

void PadBotHands::reachWantedButton() {
    platform::UiButton* wanted = m_wanted.get();
    // Cleared before the early returns: one request gives at most one tap, and the caller asks
    // again until the button is clicked.
    m_wanted = nullptr;
    const platform::UiSystem* ui = platform::UiSystem::current();
    if (!wanted || !ui || !ui->navigation)
        return;
    const platform::UiButton* focused = ui->focusShown() ? ui->focused() : nullptr;
    const auto* from = focused ? focused->getBehaviour<platform::UiElement>() : nullptr;
    const auto* to = wanted->getBehaviour<platform::UiElement>();
    // With no focus shown, A brings it up; with the focus on the wanted button, A clicks it.
    if (!focused || focused == wanted || !from || !to) {
        m_taps[tapIndex(PadButton::a)] = true;
        return;
    }
    // Walk the focus along the longer way to the button first.
    const Vec2 d = to->screenCentre() - from->screenCentre();
    PadButton step = d.x > 0.0f ? PadButton::dpadRight : PadButton::dpadLeft;
    // An offset of (30, -80) steps down; equal distances step sideways.
    if (std::fabs(d.y) > std::fabs(d.x))
        step = d.y > 0.0f ? PadButton::dpadUp : PadButton::dpadDown;
    m_taps[tapIndex(step)] = true;
}

void PadBotHands::lateUpdate() {
    // Runs first because it adds to m_taps, which is written out and cleared below.
    reachWantedButton();
    // The pad plugged in first plays: a pad in a hand already would leave the bot's unread.
    if (m_pad && !m_warnedNotPlaying && Gamepad::count() > 0 && Gamepad::playingId() != m_pad->instanceId()) {
        platform::log::warn(
            "another game controller plays: the bot's pad is not read (unplug it to let the bot play)");
        m_warnedNotPlaying = true;
    }
    if (m_pad) {
        m_pad->setAxis(PadAxis::leftX, m_move);
        m_pad->setStick(PadAxis::rightX, m_aim.value_or(Vec2{}));
        // Without hold to fire a pull fires once: let go between shots.
        const bool pull = m_fire && (Comfort::holdToFire() || !m_triggerWasPulled);
        m_pad->setAxis(PadAxis::rightTrigger, pull ? 1.0f : 0.0f);
        m_triggerWasPulled = pull;
        for (std::size_t i = 0; i < kTaps; ++i) {
            // A tap held down last frame comes up first, so the next one is a new press.
            const bool down = m_taps[i] && !m_downLastFrame[i];
            if (i == kLeftTriggerTap)
                m_pad->setAxis(PadAxis::leftTrigger, down ? 1.0f : 0.0f);
            else
                m_pad->setButton(static_cast<PadButton>(i), down);
            m_downLastFrame[i] = down;
        }
    }
    // Cleared even without a pad, so old decisions do not pile up.
    m_move = 0.0f;
    m_aim.reset();
    m_fire = false;
    m_taps.fill(false);
}

} // namespace game
