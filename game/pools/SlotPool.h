// The shared machinery of the slot pools: a slot's record, the walk for a switched-off object,
// and the clone made when every object of a slot is in use.
//
// A pooled object is handed back by switching it off, never by destroying it. An object that was
// destroyed anyway is skipped and dropped from its list, never handed out again. A new clone is
// built switched off, placed, given its data and only then switched on, so its behaviours see the
// data in their first activation, exactly as a reused object does. Every clone carries a
// ReturnToPool: one that goes inactive through a parent other than its pool is switched off then
// and comes back under the pool when it is next taken.
#pragma once

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One slot of a pool: the template a new object is cloned from (a path through
/// platform::Resources) and every object of the slot made so far, in order of creation.
struct PoolEntry {
    std::string obj;
    std::vector<platform::Ref<platform::SceneObject>> list;
    bool reportedMissing = false; // the template was missing: said once
};

/// Spawning by slot, shared by every slot pool. Lists only grow (bar destroyed objects), so a
/// slot allocates nothing once it has reached its peak use.
class SlotPool : public platform::Behaviour {
  protected:
    /// Where a new clone goes before it is switched on.
    enum class CloneHome { pool, sceneTop };

    /// Takes the first switched-off object of `entries[index]` (or a new clone), lets `setup`
    /// place it and give it its data — `setup(object, isNew)` — and then switches it on.
    /// An unknown slot spawns nothing and is logged once per pool; a pool whose scene is being
    /// torn down spawns nothing. Returns the object or nullptr.
    template <class Entry, class Setup>
    platform::SceneObject* spawnSlot(std::vector<Entry>& entries, int index, Setup&& setup,
                                     CloneHome home = CloneHome::pool);

    /// Builds switched-off objects for `entries[index]` until it holds `count`; they are handed
    /// out as new ones. Nothing is built while the scene is being torn down.
    template <class Entry>
    void prebuild(std::vector<Entry>& entries, int index, int count, CloneHome home = CloneHome::pool);

    /// prebuild for every slot.
    template <class Entry> void prebuildEvery(std::vector<Entry>& entries, int count) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            prebuild(entries, static_cast<int>(i), count);
    }

    /// Gives every entry a new empty list.
    template <class Entry> static void clearLists(std::vector<Entry>& entries) {
        for (Entry& e : entries)
            e.list.clear();
    }

    /// The pool's name in log lines.
    virtual std::string_view poolName() const = 0;

  private:
    bool checkSlot(std::size_t count, int index);
    /// The first object of `list` not active in the scene; destroyed objects are dropped.
    platform::SceneObject* takeFree(PoolEntry& entry);
    /// A clone that went inactive through another parent goes back under the pool first. True
    /// for an object built ahead, on its first hand-out: it moves behind its siblings.
    static bool bringHome(platform::SceneObject& o);
    void prebuildEntry(PoolEntry& entry, int count, CloneHome home);
    /// A switched-off clone of the entry's template, appended to its list.
    platform::SceneObject* cloneSwitchedOff(PoolEntry& entry, CloneHome home);

    bool m_reportedBadSlot = false;
};

template <class Entry, class Setup>
platform::SceneObject* SlotPool::spawnSlot(std::vector<Entry>& entries, int index, Setup&& setup,
                                           CloneHome home) {
    if (!checkSlot(entries.size(), index))
        return nullptr;
    if (object().isUnloading())
        return nullptr; // the scene is going, and every object of the pool with it
    PoolEntry& entry = entries[static_cast<std::size_t>(index)];
    bool isNew = false;
    platform::SceneObject* o = takeFree(entry);
    if (o) {
        isNew = bringHome(*o);
    } else {
        o = cloneSwitchedOff(entry, home);
        if (!o)
            return nullptr;
        isNew = true;
    }
    setup(*o, isNew);
    o->setActive(true);
    return o;
}

template <class Entry>
void SlotPool::prebuild(std::vector<Entry>& entries, int index, int count, CloneHome home) {
    if (checkSlot(entries.size(), index))
        prebuildEntry(entries[static_cast<std::size_t>(index)], count, home);
}

/// Places an object at a world pose.
inline void placeAt(platform::SceneObject& o, platform::Vec3 pos, platform::Quat rotation) {
    o.transform().setPosition(pos);
    o.transform().setRotation(rotation);
}

} // namespace game
