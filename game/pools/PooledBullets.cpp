#include "game/pools/PooledBullets.h"

#include "game/weapons/Bullet.h"
#include "game/weapons/BulletLines.h"

#include <cmath>

namespace game {

platform::SceneObject* PooledBullets::spawn(int index, platform::Vec3 pos, platform::Quat rotation,
                                            int damage, float radians) {
    bool fresh = false;
    platform::SceneObject* o = takeFromPool(bullets, index, object(), fresh);
    if (!o)
        return nullptr;
    if (!fresh) {
        o->transform().setPosition(pos);
        o->transform().setRotation(rotation);
    }
    if (auto* b = o->getBehaviour<Bullet>()) {
        b->damage = damage;
        b->pos = pos;
        b->direction = {std::cos(radians), std::sin(radians), 0};
    }
    o->setActive(true);
    return o;
}

platform::SceneObject* PooledBullets::spawn(int index, platform::Vec3 pos, platform::Quat rotation,
                                            platform::Vec3 hitPos) {
    bool fresh = false;
    platform::SceneObject* o = takeFromPool(bullets, index, object(), fresh);
    if (!o)
        return nullptr;
    o->transform().setPosition(pos);
    o->transform().setRotation(rotation);
    if (auto* l = o->getBehaviour<BulletLine>())
        l->hitPos = hitPos;
    if (auto* l = o->getBehaviour<LaserLine>())
        l->hitPos = hitPos;
    o->setActive(true);
    return o;
}

platform::SceneObject* PooledBullets::spawn(int index, platform::Vec3 pos, platform::Quat rotation,
                                            platform::Vec3 hitPos, bool) {
    return spawn(index, pos, rotation, hitPos);
}

} // namespace game
