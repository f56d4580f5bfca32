// Stand-in: the main camera's kick and hurt flash.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"

namespace game {

class CameraController : public platform::Behaviour {
  public:
    float shotSpeed = 5.0f;
    float y = 0.0f;
    int hitScreenCount = 0;
    void shoot() {
        if (y <= 0.0f)
            y = 1.0f;
    }
    void hitScreen() {
        ++hitScreenCount;
        if (platform::SceneObject* flash = object().child(1)) {
            flash->setActive(false);
            flash->setActive(true);
        }
    }
};

} // namespace game
