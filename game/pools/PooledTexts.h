// Two fixed-size pools of text labels. They make all their labels at creation and never grow:
// a request while every label is in use shows nothing.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class SceneObject;
}

namespace game {

/// The shape both text pools share.
class FixedTextPool : public platform::Behaviour {
  public:
    std::string pooledObject; // the label template, a path through platform::Resources
    int pooledAmount = 5;
    std::vector<platform::Ref<platform::SceneObject>> pooledObjects;

    /// The first switched-off label, placed at `pos` with `text`, switched on; nullptr when all
    /// are in use.
    platform::SceneObject* spawnText(platform::Vec3 pos, std::string_view text);

  protected:
    void fill();
};

class PooledCoinText : public FixedTextPool {
  public:
    static inline platform::Ref<PooledCoinText> pooled;
    void awake() override;
};

class PooledExpText : public FixedTextPool {
  public:
    static inline platform::Ref<PooledExpText> pooled;
    void awake() override;
};

} // namespace game
