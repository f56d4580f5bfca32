#include "game/content/CameraRig.h"

#include "game/content/UiKit.h"
#include "game/content/art/Palette.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/ScreenFlash.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiImage.h"

namespace game {

namespace {
/// Over the HUD, under the scene loader's cover.
constexpr int kHitFlashSortOrder = 50;
} // namespace

void addCameraRig(platform::SceneObject& camera) {
    camera.addBehaviour<CameraController>();
    camera.addBehaviour<CameraRestReturn>();
    while (camera.childCount() < CameraController::kHitFlashChild)
        camera.createChild("Listener");
    platform::SceneObject& flash = ui::canvas(camera.createChild("Hit Flash"), kHitFlashSortOrder);
    // A screen canvas under the camera moves with it by a few pixels: the tint overlaps the edges.
    platform::UiImage& tint = ui::image(flash, "Tint", {640, 360}, "", {1360, 800});
    tint.color = art::kDanger.withAlpha(0.0f);
    tint.raycastTarget = false;
    flash.addBehaviour<ScreenFlash>().hurtFlash = true;
    flash.setActive(false);
}

} // namespace game
