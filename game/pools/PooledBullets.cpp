#include "game/pools/PooledBullets.h"

#include "game/pools/PoolData.h"
#include "game/pools/PoolTemplates.h"
#include "platform/engine/SceneObject.h"

#include <cmath>

namespace game {

using namespace platform;

namespace {
void giveHitPos(SceneObject& o, Vec3 hitPos) {
    if (auto* line = o.getBehaviourInChildren<HitPosReceiver>(true))
        line->receiveHitPos(hitPos);
}
} // namespace

void PooledBullets::awake() {
    // Lists stay as authored. Templates are builders here, never live objects, and every clone is
    // made switched off, so there is no template object to switch off on activation.
    p = this;
    prebuildEvery(bullets, prebuiltPerSlot);
}

SceneObject* PooledBullets::spawn(int index, Vec3 pos, Quat rotation, int damage, float radians) {
    return spawnSlot(bullets, index, [&](SceneObject& o, bool isNew) {
        if (!isNew)
            placeAt(o, pos, rotation);
        if (auto* shot = o.getBehaviourInChildren<BulletShotReceiver>(true))
            shot->receiveShot(BulletShot{damage, pos, {std::cos(radians), std::sin(radians), 0.0f}});
    });
}

SceneObject* PooledBullets::spawn(int index, Vec3 pos, Quat rotation, Vec3 hitPos) {
    return spawnSlot(bullets, index, [&](SceneObject& o, bool) {
        placeAt(o, pos, rotation);
        giveHitPos(o, hitPos);
    });
}

SceneObject* PooledBullets::spawn(int index, Vec3 pos, Quat rotation, Vec3 hitPos, bool /*laser*/) {
    return spawn(index, pos, rotation, hitPos);
}

std::vector<Bullets> PooledBullets::defaultEntries() {
    return poolEntries<Bullets>(pool_templates::kBullets);
}

} // namespace game
