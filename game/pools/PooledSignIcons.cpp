/*
 * Lends icons that are told which object to follow, not where to stand.
 */
#include "game/pools/PooledSignIcons.h"

#include "game/pools/PoolData.h"
#include "game/pools/PoolTemplates.h"
#include "platform/engine/SceneObject.h"

namespace game {

using namespace platform;

void PooledSignIcons::awake() {
    // Lists are neither cleared nor prebuilt here, so a slot with an empty list clones its first
    // icon on demand.
    s = this;
}

SceneObject* PooledSignIcons::spawn(int index, SceneObject* obj) {
    return spawnSlot(signs, index, [&](SceneObject& o, bool) {
        if (auto* sign = o.getBehaviourInChildren<SignTargetReceiver>(true))
            sign->receiveTarget(obj);
    });
}

std::vector<Signs> PooledSignIcons::defaultEntries() {
    return poolEntries<Signs>(pool_templates::kSignIcons);
}

} // namespace game
