/*
 * Lends particle effects by slot number, on their own or attached to a parent, and places each
 * before it is switched on.
 */
#include "game/pools/PooledParticles.h"

#include "game/pools/PoolTemplates.h"

namespace game {

using namespace platform;

void PooledParticles::awake() {
    pooled = this;
    clearLists(particles);
    prebuildEvery(particles, prebuiltPerSlot);
}

SceneObject* PooledParticles::spawn(int index, Vec3 pos) {
    return spawnSlot(particles, index, [&](SceneObject& o, bool) { o.transform().setPosition(pos); });
}

SceneObject* PooledParticles::spawn(int index, Vec3 pos, Quat rotation) {
    return spawnSlot(particles, index, [&](SceneObject& o, bool) { placeAt(o, pos, rotation); });
}

SceneObject* PooledParticles::spawn(int index, SceneObject* parent, Vec3 pos, Quat rotation) {
    return spawnSlot(particles, index, [&](SceneObject& o, bool isNew) {
        // With a null parent both moves are skipped: a new effect stays under the pool, while a
        // reused one stays under its last parent unless bringHome has just moved it back.
        if (!isNew && parent)
            o.setParent(parent);
        placeAt(o, pos, rotation);
        if (isNew && parent)
            o.setParent(parent);
    });
}

std::vector<Particles> PooledParticles::defaultEntries() {
    return poolEntries<Particles>(pool_templates::kParticles);
}

} // namespace game
