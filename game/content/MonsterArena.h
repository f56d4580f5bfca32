// "Monsters": the first level's scene, already in play, with a gunner that shoots the nearest
// monster on screen now and then, so walking in, striking, hits, blood, coins and deaths show
// without a player at the controls. "Monster Lineup": the real kinds side by side, standing,
// killed all at once after four seconds (for looking at them alive and dying); "Monster Lineup
// Undead", "... Others" and "... Bosses" line up the rest of the kinds the same way.
#pragma once

namespace game {

inline constexpr const char* kMonsterArenaScene = "Monsters";
inline constexpr const char* kMonsterLineupScene = "Monster Lineup";
inline constexpr const char* kMonsterLineupUndeadScene = "Monster Lineup Undead";
inline constexpr const char* kMonsterLineupOthersScene = "Monster Lineup Others";
inline constexpr const char* kMonsterLineupBossesScene = "Monster Lineup Bosses";

void registerMonsterArena();

} // namespace game
