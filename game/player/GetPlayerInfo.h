// The player page: level, points, XP and the six stats with their upgrade levels, redrawn from
// the stats store in every UI pass. Each text is optional; a row is written only when its first
// text is set.
#pragma once

#include "game/player/PlayerAbilities.h"
#include "platform/engine/Behaviour.h"

#include <optional>
#include <string>

namespace platform {
class SceneObject;
class UiText;
} // namespace platform

namespace game {

class GetPlayerInfo : public platform::Behaviour {
  public:
    platform::UiText* level = nullptr;
    platform::UiText* upgradePoints = nullptr;
    platform::UiText* experince = nullptr; // "300/400": the XP and the next level's threshold
    platform::UiText* health = nullptr;
    platform::UiText* healthLevel = nullptr;
    platform::UiText* attack = nullptr;
    platform::UiText* attackLevel = nullptr;
    platform::UiText* def = nullptr;
    platform::UiText* defLevel = nullptr;
    platform::UiText* speed = nullptr;
    platform::UiText* speedLevel = nullptr;
    platform::UiText* reloadSpeed = nullptr;
    platform::UiText* reloadSpeedLevel = nullptr;
    platform::UiText* headshot = nullptr;
    platform::UiText* headshotLevel = nullptr;

    void onGui() override;
};

/// One line about the player on a UI text of the same object.
class GetPlayerStats : public platform::Behaviour {
  public:
    enum class Stats { level = 0, health = 1, xp = 2 };

    platform::UiText* text = nullptr;
    Stats stats = Stats::level;

    void start() override;
    void lateUpdate() override;
};

/// One entry of the abilities page: child 0 the caption, 1 the strength, 2 the level, 3 the lock
/// sign, 4 a holder whose first child (the upgrade button) is hidden while the ability is locked.
class GetPlayerAbilities : public platform::Behaviour {
  public:
    std::string abilityName; // "grenade", "mine" or "shield"
    std::optional<PlayerAbilities> playerAbility;
    platform::UiText* level = nullptr;
    platform::UiText* damageOrTimer = nullptr;

    void start() override;
    void onGui() override;
    /// A fresh snapshot: the labels show the upgraded values from the next UI pass on.
    void refresh();
};

} // namespace game
