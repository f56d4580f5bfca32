/*
 * Turns a contact into damage on the player and then retires the object. Both contact callbacks
 * pass through hitPlayer and useUp, and share m_usedUp, which blocks further hits until onEnable
 * clears it.
 */
#include "game/player/HitPlayerOnTrigger.h"

#include "game/enemies/EnemyStats.h"
#include "game/player/PlayerHitController.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collision.h"

namespace game {

void HitPlayerOnTrigger::start() {
    // Without EnemyStats on the root, damage keeps the value it already had.
    if (const auto* stats = object().root().getBehaviour<EnemyStats>())
        damage = stats->attackPower;
}

bool HitPlayerOnTrigger::hitPlayer(const platform::Collision& collision) {
    if (!collision.object)
        return false;
    platform::SceneObject& root = collision.object->root();
    if (root.tag != "Player")
        return false;
    if (auto* player = root.getBehaviour<PlayerHitController>()) {
        if (slowPlayer)
            player->slowPlayer(slowPlayerSeconds);
        player->hit(collision.object->name, damage);
    }
    // The tag alone decides the result: a player root without a PlayerHitController takes no
    // damage but still counts as struck.
    return true;
}

void HitPlayerOnTrigger::useUp() {
    m_usedUp = true;
    if (disableOnly)
        object().setActive(false);
    else
        platform::SceneObject::destroy(&object());
}

void HitPlayerOnTrigger::onTriggerEnter(const platform::Collision& collision) {
    if (m_usedUp)
        return;
    hitPlayer(collision);
    useUp();
}

void HitPlayerOnTrigger::onCollisionEnter(const platform::Collision& collision) {
    if (!m_usedUp && hitPlayer(collision))
        useUp();
}

} // namespace game
