#include "game/pools/ReturnToPool.h"

#include "platform/engine/SceneObject.h"

namespace game {

using platform::SceneObject;

SceneObject* ReturnToPool::homeParent() const {
    return homeIsSceneTop ? nullptr : home.get();
}

void ReturnToPool::onDisable() {
    SceneObject& o = object();
    // Switched off itself, or through its own pool: it is where a pooled object rests.
    if (!o.activeSelf() || o.parent() == homeParent() || o.isUnloading())
        return;
    if (!homeIsSceneTop && !home)
        return; // the pool is gone: nothing to return to
    m_strayed = true;
    // Safe while the parent's deactivation walks on: this object is already inactive, so
    // clearing its own flag runs no hook and changes no list.
    o.setActive(false);
}

void ReturnToPool::comeHome() {
    if (!m_strayed)
        return;
    m_strayed = false;
    object().setParent(homeParent());
}

} // namespace game
