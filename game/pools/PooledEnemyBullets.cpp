#include "game/pools/PooledEnemyBullets.h"

#include "game/pools/PoolData.h"
#include "game/pools/PoolTemplates.h"
#include "platform/engine/SceneObject.h"

namespace game {

using namespace platform;

namespace {
void giveDamage(SceneObject& o, int damage) {
    if (auto* hit = o.getBehaviourInChildren<DamageReceiver>(true))
        hit->receiveDamage(damage);
}
} // namespace

void PooledEnemyBullets::awake() {
    pooled = this;
    // Clones are made switched off, so the templates need no switching off here.
    clearLists(bullets);
    prebuildEvery(bullets, prebuiltPerSlot);
}

SceneObject* PooledEnemyBullets::spawn(int index, Vec3 pos, int damage) {
    return spawnSlot(bullets, index, [&](SceneObject& o, bool) {
        o.transform().setPosition(pos);
        giveDamage(o, damage);
    });
}

SceneObject* PooledEnemyBullets::spawn(int index, Vec3 pos, Quat rotation, int damage) {
    return spawnSlot(bullets, index, [&](SceneObject& o, bool) {
        placeAt(o, pos, rotation);
        giveDamage(o, damage);
    });
}

SceneObject* PooledEnemyBullets::spawn(int index, SceneObject* parent, Vec3 pos, Quat rotation, int damage) {
    return spawnSlot(bullets, index, [&](SceneObject& o, bool isNew) {
        // A reused object moves under the parent first; a new one is placed first.
        if (!isNew && parent)
            o.setParent(parent);
        placeAt(o, pos, rotation);
        if (isNew && parent)
            o.setParent(parent);
        giveDamage(o, damage);
    });
}

std::vector<EnemyBullets> PooledEnemyBullets::defaultEntries() {
    return poolEntries<EnemyBullets>(pool_templates::kEnemyBullets);
}

} // namespace game
