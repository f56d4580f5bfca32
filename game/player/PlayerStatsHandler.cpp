/*
 * Fills the level's working stats once, in awake: from the live store when there is one, otherwise
 * from the seed text, which passes through parseJson and PlayerStats::fromJson.
 */
#include "game/player/PlayerStatsHandler.h"

#include "game/player/PlayerManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"

namespace game {

namespace {
constexpr const char* kSeed = "Files/player-stats";

// Text that does not load, does not parse or lacks a valid key all end as the same empty result.
std::optional<PlayerStats> seedStats() {
    const auto text = platform::Resources::loadText(kSeed);
    if (!text)
        return std::nullopt;
    const auto tree = platform::parseJson(*text);
    return tree ? PlayerStats::fromJson(*tree) : std::nullopt;
}
} // namespace

void PlayerStatsHandler::awake() {
    std::optional<PlayerStats> stats;
    if (PlayerManager::p) {
        stats = PlayerManager::p->stats;
    } else {
        platform::log::warn("no player stats store: the player of this level starts from {}", kSeed);
        stats = seedStats();
        // Without a usable seed every field keeps the value it had before awake.
        if (!stats)
            return;
    }
    health = stats->health;
    speed = static_cast<float>(stats->speed);
    attackPower = stats->attack;
    defendPower = stats->defense;
    headshot = stats->headshot;
    reloadSpeed = stats->reloadSpeed;
}

} // namespace game
