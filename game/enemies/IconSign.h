// A sign at the screen edge pointing at an object outside the view: on the left edge for an
// object to the left, mirrored on the right edge for one to the right. It goes back to its pool
// when the object enters the view or is switched off.
#pragma once

#include "game/pools/PoolData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class SceneObject;
}

namespace game {

class IconSign : public platform::Behaviour, public SignTargetReceiver {
  public:
    platform::Ref<platform::SceneObject> objPos; // set by the sign pool when it spawns the sign

    void receiveTarget(platform::SceneObject* obj) override { objPos = obj; }
    void lateUpdate() override;
};

} // namespace game
