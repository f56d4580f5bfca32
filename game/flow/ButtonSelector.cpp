/*
 * Makes one step of the level menu current by moving the highlight and switching the panels, after
 * checking the index.
 */
#include "game/flow/ButtonSelector.h"

#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"

namespace game {

void ButtonSelector::move(int index) {
    if (index < 0 || index >= static_cast<int>(sel.size())) {
        platform::log::warn("the level menu has no step {}", index);
        return;
    }
    selected = index;
    if (platform::SceneObject* tab = sel[static_cast<std::size_t>(index)].button) {
        // Only x is taken from the tab, so the highlight keeps its own height and depth.
        platform::Vec3 p = transform().position();
        p.x = tab->transform().position().x;
        transform().setPosition(p);
    }
    for (std::size_t i = 0; i < sel.size(); ++i)
        if (sel[i].panel)
            sel[i].panel->setActive(static_cast<int>(i) == index);
}

} // namespace game
