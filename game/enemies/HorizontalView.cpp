/*
 * Works the view out afresh on each call, so the result follows a moving camera.
 */
#include "game/enemies/HorizontalView.h"

#include "platform/core/Log.h"
#include "platform/core/ReferenceScreen.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"

namespace game {

std::optional<HorizontalView> horizontalView() {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) {
        static bool reported = false;
        if (!reported)
            platform::log::warn("no main camera: every enemy counts as off screen");
        reported = true;
        return std::nullopt;
    }
    const float cameraX = camera->transform().position().x;
    // Only the right edge is measured and the left mirrors it: camera at x 10 and right edge at 18
    // give half 8, a view from 2 to 18.
    const float half =
        camera->screenToWorldPoint({platform::ReferenceScreen::kWidth, 0.0f, 0.0f}).x - cameraX;
    return HorizontalView{cameraX - half, cameraX + half};
}

} // namespace game
