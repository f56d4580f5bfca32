// The attract mode of the title menu: after a while without a key or a touch the menu gives way
// to a short fight the autoplay player plays behind the title's buttons; any key or touch, the
// end of the fight or its time limit brings the menu back.
//
// The fight is played with the real stores, so what it would change is put back: the wallet and
// the player's stats are kept aside when it starts and restored when it ends (and before the
// profile is written on quit), and the player takes no XP while it runs.
#pragma once

#include "game/player/PlayerStats.h"
#include "platform/engine/Behaviour.h"

#include <optional>

namespace game {

/// On the title menu: counts the time without input and loads the attract scene.
class AttractIdle : public platform::Behaviour {
  public:
    /// Seconds without a key or a touch before the fight starts.
    float idleSeconds = 20.0f;

    void update() override;

  private:
    float m_idle = 0.0f;
    bool m_leaving = false;
};

/// In the attract scene: ends the fight and goes back to the title menu.
class AttractFight : public platform::Behaviour {
  public:
    /// Seconds of the fight at most (unscaled, so a paused fight still ends).
    float fightSeconds = 30.0f;

    /// Keeps the profile aside; the player takes no XP from here on.
    void awake() override;
    void update() override;
    /// Puts the profile back if a fight kept it aside, then forgets it; otherwise does nothing.
    static void restoreProfile();

  private:
    void leave();

    float m_elapsed = 0.0f;
    bool m_leaving = false;
    static inline std::optional<double> s_coins;
    static inline std::optional<PlayerStats> s_stats;
};

} // namespace game
