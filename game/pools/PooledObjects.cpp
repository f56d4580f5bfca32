/*
 * Lends world objects by slot number, placing each before spawnSlot switches it on.
 */
#include "game/pools/PooledObjects.h"

#include "game/pools/PoolTemplates.h"

namespace game {

using namespace platform;

void PooledObjects::awake() {
    pooled = this;
    // Cleared before prebuilding: prebuild counts what a list already holds, so with 3 left over
    // and 8 wanted it would build only 5.
    clearLists(objs);
    prebuildEvery(objs, prebuiltPerSlot);
}

SceneObject* PooledObjects::spawn(int index, Vec3 pos) {
    return spawnSlot(objs, index, [&](SceneObject& o, bool) { o.transform().setPosition(pos); });
}

SceneObject* PooledObjects::spawn(int index, Vec3 pos, Quat rotation) {
    return spawnSlot(objs, index, [&](SceneObject& o, bool) { placeAt(o, pos, rotation); });
}

std::vector<Objects> PooledObjects::defaultEntries() {
    return poolEntries<Objects>(pool_templates::kObjects);
}

} // namespace game
