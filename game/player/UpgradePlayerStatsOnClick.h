// The upgrade buttons of the player page and the abilities page. Each checks the points and the
// cap, shows its refusal in the popup window, and otherwise spends one point on the upgrade.
#pragma once

#include "platform/engine/Behaviour.h"

#include <string>
#include <string_view>

namespace game {

class UpgradePlayerStatsOnClick : public platform::Behaviour {
  public:
    enum class StatsUpgrade { health = 0, speed = 1, attack = 2, defense = 3, reload = 4, headshot = 5 };

    static constexpr std::string_view kNoPoints = "No upgrade poin available!";

    StatsUpgrade statsUpgrade = StatsUpgrade::health;

    void start() override;
    void click();
};

class UpgradeAbilityOnClick : public platform::Behaviour {
  public:
    static constexpr std::string_view kMaxLevel = "Maximum level reached";

    std::string abilityName;

    void start() override;
    /// Points first, then the cap; a name the store does not know takes no point.
    void click();
};

} // namespace game
