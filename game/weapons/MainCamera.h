// The kick and hurt-flash behaviour of the level's main camera, if the scene has one.
#pragma once

#include "game/presentation/CameraController.h"
#include "platform/render/Camera.h"

namespace game {

inline CameraController* mainCameraController() {
    platform::Camera* camera = platform::Camera::main();
    return camera ? camera->getBehaviour<CameraController>() : nullptr;
}

} // namespace game
