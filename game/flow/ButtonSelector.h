// The level menu's steps: a row of tab buttons with one panel each. The selector's own object is
// the highlight under the current tab; moving to a step shows its panel and hides the others.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace platform {
class SceneObject;
}

namespace game {

/// One step: its tab button and its panel.
struct Selectors {
    platform::SceneObject* button = nullptr;
    platform::SceneObject* panel = nullptr;
};

class ButtonSelector : public platform::Behaviour {
  public:
    static inline platform::Ref<ButtonSelector> s;

    std::vector<Selectors> sel;
    int selected = 0; // the current step

    void start() override { s = this; }
    /// Makes step `index` current: the highlight slides under its tab, only its panel shows.
    /// An index outside the steps is logged and ignored.
    void move(int index);
};

} // namespace game
