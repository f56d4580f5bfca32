/*
 * Lends floating texts by slot number, with position and wording set before spawnSlot switches
 * them on.
 */
#include "game/pools/PooledUI.h"

#include "game/pools/PoolTemplates.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"

namespace game {

using namespace platform;

void PooledUI::awake() {
    s = this;
    clearLists(poolUI);
    // Runs after the clear, since prebuild only tops a list up to the count; a count of 0 builds
    // nothing.
    prebuildEvery(poolUI, prebuiltPerSlot);
}

SceneObject* PooledUI::spawn(int index, Vec3 pos, std::string_view text) {
    return spawnSlot(poolUI, index, [&](SceneObject& o, bool) {
        o.transform().setPosition(pos);
        if (auto* t = o.getBehaviourInChildren<UiText>(true))
            t->setText(text);
    });
}

std::vector<PoolUI> PooledUI::defaultEntries() {
    return poolEntries<PoolUI>(pool_templates::kUI);
}

} // namespace game
