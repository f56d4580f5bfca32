#include "game/pools/SlotPool.h"

#include "game/pools/ReturnToPool.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Body.h"

#include <memory>

namespace game {

using namespace platform;

bool SlotPool::checkSlot(std::size_t count, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < count)
        return true;
    if (!m_reportedBadSlot) {
        log::error("{}: no slot {} (it has {}); nothing is spawned", poolName(), index, count);
        m_reportedBadSlot = true;
    }
    return false;
}

SceneObject* SlotPool::takeFree(PoolEntry& entry) {
    auto& list = entry.list;
    for (std::size_t i = 0; i < list.size();) {
        SceneObject* o = list[i].get();
        if (!o || o->isDestroyQueued()) {
            // Destroyed instead of switched off: it must never be handed out again.
            log::warn("{}: a \"{}\" was destroyed instead of switched off; dropped from its slot", poolName(),
                      entry.obj);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!o->activeInHierarchy())
            return o;
        ++i;
    }
    return nullptr;
}

bool SlotPool::bringHome(SceneObject& o) {
    ReturnToPool* back = o.getBehaviour<ReturnToPool>();
    if (!back)
        return false;
    back->comeHome();
    if (!back->prebuilt)
        return false;
    back->prebuilt = false;
    o.setAsLastSibling();
    renewPhysicsSerials(o);
    return true;
}

void SlotPool::prebuildEntry(PoolEntry& entry, int count, CloneHome home) {
    if (object().isUnloading() || count <= 0)
        return;
    // A slot whose template is missing is reported when something asks for it, not at every load.
    if (!Resources::hasTemplate(entry.obj))
        return;
    entry.list.reserve(static_cast<std::size_t>(count));
    while (entry.list.size() < static_cast<std::size_t>(count)) {
        SceneObject* o = cloneSwitchedOff(entry, home);
        if (!o)
            return;
        o->getBehaviour<ReturnToPool>()->prebuilt = true;
    }
}

SceneObject* SlotPool::cloneSwitchedOff(PoolEntry& entry, CloneHome home) {
    if (!Resources::hasTemplate(entry.obj)) {
        if (!entry.reportedMissing) {
            if (entry.obj.empty())
                log::error("{}: a slot that nothing uses was asked for; nothing is spawned", poolName());
            else
                log::error("{}: no object template \"{}\"; nothing is spawned", poolName(), entry.obj);
            entry.reportedMissing = true;
        }
        return nullptr;
    }
    std::unique_ptr<SceneObject> tree = Resources::loadTemplate(entry.obj)->build();
    if (!tree) {
        if (!entry.reportedMissing) {
            log::error("{}: object template \"{}\" built nothing", poolName(), entry.obj);
            entry.reportedMissing = true;
        }
        return nullptr;
    }
    // Switched off before it joins the world: its one activation comes after its data. The way
    // home is added before too, so the object joins the frame order whole (a behaviour added in
    // the world makes the order be walked afresh).
    tree->setActive(false);
    const bool atSceneTop = home == CloneHome::sceneTop && object().scene();
    ReturnToPool& back = tree->addBehaviour<ReturnToPool>();
    back.home = &object();
    back.homeIsSceneTop = atSceneTop;
    SceneObject* placed =
        atSceneTop ? &object().scene()->addRoot(std::move(tree)) : &object().addChild(std::move(tree));
    entry.list.emplace_back(placed);
    return placed;
}

} // namespace game
