// The bot's hands on a game controller: a virtual pad (SDL's virtual joystick) plugged in for
// the level, whose sticks, buttons and triggers carry the bot's decisions. The player then plays
// through the controller path alone (GameInput, the ability buttons' bound actions, the menus'
// d-pad and A), as a player with a pad in hand, one frame after the bot decides.
//
// Decisions of a frame are gathered during update and written to the pad in lateUpdate. A press
// (jump, reload, an ability, a menu's A) is a tap: down for one frame, then up for at least one,
// so every press is an edge. A UI button is reached as a pad player reaches it: A shows the focus,
// the d-pad walks it to the button, A clicks.
#pragma once

#include "game/Controls.h"
#include "game/player/BotHands.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/input/VirtualPad.h"

#include <array>
#include <memory>
#include <optional>

namespace game {

class PlayerInputController;

class PadBotHands : public platform::Behaviour, public BotHands {
  public:
    /// Set once from the command line (--autoplay-device controller): every level's bot plays
    /// with a pad.
    static inline bool inEveryLevel = false;

    void moveRight() override { m_move = 1.0f; }
    void moveLeft() override { m_move = -1.0f; }
    void jump() override { m_taps[tapIndex(platform::PadButton::a)] = true; }
    void aimAndFire(platform::Vec3 worldPoint) override;
    void reload() override { m_taps[tapIndex(platform::PadButton::x)] = true; }
    bool useAbility(std::string_view name) override;
    void press(platform::UiButton& button) override;

    /// The pad, once plugged in (null before start or when SDL refused it).
    const platform::VirtualPad* pad() const { return m_pad.get(); }

    /// Plugs the pad in.
    void start() override;
    /// Writes the frame's decisions to the pad and forgets them.
    void lateUpdate() override;
    /// Unplugs the pad.
    void onDestroy() override;

  private:
    // Taps by button, plus the left trigger (the shield) in the last slot.
    static constexpr std::size_t kLeftTriggerTap = SDL_CONTROLLER_BUTTON_MAX;
    static constexpr std::size_t kTaps = kLeftTriggerTap + 1;
    static std::size_t tapIndex(platform::PadButton b) { return static_cast<std::size_t>(b); }

    void reachWantedButton();
    void tap(const GameInput::PadControl& control);

    std::unique_ptr<platform::VirtualPad> m_pad;
    PlayerInputController* m_input = nullptr;
    float m_move = 0.0f;
    std::optional<platform::Vec2> m_aim;
    bool m_fire = false;
    platform::Ref<platform::UiButton> m_wanted;
    std::array<bool, kTaps> m_taps{};
    std::array<bool, kTaps> m_downLastFrame{};
    bool m_triggerWasPulled = false;
    bool m_warnedNotPlaying = false;
};

} // namespace game
