// Stand-in for the pools until the level machinery lands: slots of templates, reused when
// switched off, a clone when all are in use.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

#include <vector>

namespace game {

struct PoolEntry {
    const platform::Template* obj = nullptr;
    std::vector<platform::Ref<platform::SceneObject>> list;
};

/// Takes the first switched-off object of the slot, or clones one under `owner`; null for a slot
/// without a template.
inline platform::SceneObject* takeFromPool(std::vector<PoolEntry>& entries, int index,
                                           platform::SceneObject& owner, bool& fresh) {
    fresh = false;
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return nullptr;
    PoolEntry& e = entries[static_cast<std::size_t>(index)];
    for (auto& r : e.list)
        if (r && !r->activeInHierarchy())
            return r.get();
    if (!e.obj)
        return nullptr;
    auto clone = e.obj->build();
    clone->setActive(false);
    platform::SceneObject& added = owner.addChild(std::move(clone));
    e.list.emplace_back(&added);
    fresh = true;
    return &added;
}

} // namespace game
