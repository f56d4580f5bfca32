// The pool of monsters. A slot is the kind's value in MonstersName.
#pragma once

#include "game/flow/MonstersName.h"
#include "game/pools/SlotPool.h"

namespace game {

struct Monters : PoolEntry {};

/// The wave spawner takes its monsters here. New monsters go to the top of the scene, not under
/// the pool. Authored lists are kept at creation.
class PooledEnemies : public SlotPool {
  public:
    static inline platform::Ref<PooledEnemies> p;

    std::vector<Monters> monsters; // entry k holds the template of kind k

    void awake() override;

    platform::SceneObject* spawn(int index, platform::Vec3 pos, platform::Quat rotation);
    /// Builds kind `index`'s monsters ahead, switched off, until it holds `count`.
    void prebuild(int index, int count) { SlotPool::prebuild(monsters, index, count, CloneHome::sceneTop); }

    /// One entry per kind, "prefabs/monsters/<kind>".
    static std::vector<Monters> defaultEntries();

  protected:
    std::string_view poolName() const override { return "PooledEnemies"; }
};

} // namespace game
