/*
 * Converts points between world space and the reference screen around the camera object's current
 * position, and keeps the list of enabled cameras that main() chooses from.
 */
#include "platform/render/Camera.h"

#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace platform {

Camera* Camera::main() {
    // The list is in enabling order, so of several tagged cameras the one enabled longest wins.
    for (Camera* c : s_cameras)
        if (c->object().tag == "MainCamera")
            return c;
    return s_cameras.empty() ? nullptr : s_cameras.front();
}

void Camera::onEnable() {
    if (s_cameras.capacity() == 0)
        s_cameras.reserve(8);
    s_cameras.push_back(this);
}

void Camera::onDisable() {
    std::erase(s_cameras, this);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    // At orthographicSize 5 a unit is 360 / 5 = 72 pixels, so a point one unit right of the eye
    // lands at x = 640 + 72 = 712.
    return {(world.x - eye.x) * ppu + ReferenceScreen::kWidth * 0.5f,
            (world.y - eye.y) * ppu + ReferenceScreen::kHeight * 0.5f, world.z - eye.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Vec3 eye = transform().position();
    const float ppu = pixelsPerUnit();
    // To get a point on the world plane z = 0, pass -eye.z as screen.z.
    return {(screen.x - ReferenceScreen::kWidth * 0.5f) / ppu + eye.x,
            (screen.y - ReferenceScreen::kHeight * 0.5f) / ppu + eye.y, eye.z + screen.z};
}

float Camera::viewLeft() const {
    return transform().position().x - horizontalView() * 0.5f;
}
float Camera::viewRight() const {
    return transform().position().x + horizontalView() * 0.5f;
}

} // namespace platform
