/*
 * Hands out monsters by kind through spawnSlot, which reuses a switched-off one or clones one.
 */
#include "game/pools/PooledEnemies.h"

#include "game/pools/PoolTemplates.h"

namespace game {

using namespace platform;

void PooledEnemies::awake() {
    p = this;
}

SceneObject* PooledEnemies::spawn(int index, Vec3 pos, Quat rotation) {
    // The pose is written while the monster is still switched off, so its activation already sees
    // it.
    return spawnSlot(
        monsters, index, [&](SceneObject& o, bool) { placeAt(o, pos, rotation); }, CloneHome::sceneTop);
}

std::vector<Monters> PooledEnemies::defaultEntries() {
    std::vector<Monters> entries(kMonsterKindCount);
    for (int k = 0; k < kMonsterKindCount; ++k)
        entries[static_cast<std::size_t>(k)].obj = pool_templates::monster(static_cast<MonstersName>(k));
    return entries;
}

} // namespace game
