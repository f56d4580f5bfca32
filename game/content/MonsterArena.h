// "Monsters": the first level's scene, already in play, with a gunner that shoots the nearest
// monster on screen now and then, so walking in, striking, hits, blood, coins and deaths show
// without a player at the controls. "Monster Lineup": the real kinds side by side, standing,
// killed all at once after four seconds (for looking at them alive and dying).
#pragma once

namespace game {

inline constexpr const char* kMonsterArenaScene = "Monsters";
inline constexpr const char* kMonsterLineupScene = "Monster Lineup";

void registerMonsterArena();

} // namespace game
