// The main camera's feedback rig: the kick, the return to rest after it, and the red hit flash.
#pragma once

namespace platform {
class SceneObject;
}

namespace game {

/// Adds CameraController and CameraRestReturn to `camera` and gives it its two children: 0
/// "Listener" (empty) and 1 "Hit Flash", a red screen tint that starts switched off.
void addCameraRig(platform::SceneObject& camera);

} // namespace game
