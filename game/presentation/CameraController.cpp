/*
 * Pulls the camera down for a moment on a kick, returns it to rest afterwards, and restarts the
 * hit flash. shoot sets the strength y, which CameraController's late step uses and lowers;
 * CameraRestReturn watches isKicking and stays out of the way until y has run out, so the two do
 * not pull against each other.
 */
#include "game/presentation/CameraController.h"

#include "game/Comfort.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace game {

using platform::Vec3;

Vec3 slerpPoints(Vec3 a, Vec3 b, float t) {
    const float lenA = a.length();
    const float lenB = b.length();
    if (lenA < 1e-6f || lenB < 1e-6f)
        return Vec3::lerp(a, b, t);
    const Vec3 da = a / lenA;
    const Vec3 db = b / lenB;
    // Rounding can push the dot product of unit vectors just past 1, where acos would return NaN.
    const float cosAngle = std::clamp(Vec3::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    const float sinAngle = std::sin(angle);
    // Equal and opposite directions both have a sine near zero, which the weights below would
    // divide by.
    if (sinAngle < 1e-6f)
        return Vec3::lerp(a, b, t);
    const float wa = std::sin((1.0f - t) * angle) / sinAngle;
    const float wb = std::sin(t * angle) / sinAngle;
    const Vec3 dir = da * wa + db * wb;
    return dir * platform::lerp(lenA, lenB, t);
}

CameraController* CameraController::main() {
    platform::Camera* camera = platform::Camera::main();
    return camera ? camera->getBehaviour<CameraController>() : nullptr;
}

void CameraController::start() {
    startPos = transform().position();
}

void CameraController::shoot() {
    if (y <= 0.0f)
        y = 1.0f;
}

void CameraController::hitScreen() {
    platform::SceneObject* flash = object().child(kHitFlashChild);
    if (!flash)
        return;
    flash->setActive(false);
    flash->setActive(true);
}

void CameraController::lateUpdate() {
    if (y <= 0.0f)
        return;
    const float dt = platform::Time::deltaTime;
    const Vec3 p = transform().position();
    // The shake comfort setting scales the pull; at 0 % the camera does not move at all.
    const Vec3 target = p - Vec3{0.0f, y * Comfort::shake(), 0.0f};
    const float t = std::min(dt * shotSpeed, 1.0f);
    if (target != p)
        transform().setPosition(slerpPoints(p, target, t));
    // The strength falls even when the shake setting is 0, so isKicking still ends and
    // CameraRestReturn can resume.
    y -= dt * shotSpeed;
}

void CameraRestReturn::start() {
    restPosition = transform().position();
    m_kick = getBehaviour<CameraController>();
}

void CameraRestReturn::lateUpdate() {
    // Without a CameraController on the object m_kick is null and the return runs at every step.
    if (m_kick && m_kick->isKicking())
        return;
    const Vec3 p = transform().position();
    if (p == restPosition)
        return;
    // The cap prevents overshoot: rate 12 with a 0.1 s frame gives 1.2, taken as 1, which closes
    // the whole gap.
    const float t = std::min(platform::Time::deltaTime * returnRate, 1.0f);
    Vec3 next = Vec3::lerp(p, restPosition, t);
    // The last hair of the gap is closed at once, so the camera comes to rest exactly.
    if (Vec3::distance(next, restPosition) < 1e-4f)
        next = restPosition;
    transform().setPosition(next);
}

} // namespace game
