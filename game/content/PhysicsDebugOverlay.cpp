/*
 * Turns the physics world's debug lines into thin screen-space quads, and does nothing while debug
 * drawing is off or no main camera exists.
 */
#include "game/content/PhysicsDebugOverlay.h"

#include "platform/render/Batch.h"
#include "platform/render/Camera.h"

namespace game {

namespace {
constexpr float kHalfWidth = 1.0f; // reference pixels
} // namespace

void PhysicsDebugOverlay::drawOverlay(platform::Batch& batch) {
    using platform::Vec2;
    if (!m_world.debugDraw())
        return;
    const platform::Camera* camera = platform::Camera::main();
    if (!camera)
        return;
    m_lines.clear();
    m_world.collectDebugLines(m_lines);
    batch.setTexture(nullptr);
    const Vec2 uv[4]{};
    for (const auto& line : m_lines) {
        const Vec2 a = camera->worldToScreenPoint(line.from).xy();
        const Vec2 b = camera->worldToScreenPoint(line.to).xy();
        // The line's direction turned by 90 degrees: from (0, 0) to (10, 0) gives (0, 1), so the
        // quad spans y -1 to 1, two pixels thick.
        const Vec2 across = Vec2{-(b - a).y, (b - a).x}.normalized() * kHalfWidth;
        const Vec2 corners[4]{a - across, b - across, b + across, a + across};
        batch.quad(corners, uv, line.color);
    }
}

} // namespace game
