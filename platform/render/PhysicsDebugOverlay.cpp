/*
 * Collects the physics world's debug lines and draws each as a thin untextured quad, when debug
 * drawing is on and a main camera exists.
 */
#include "platform/render/PhysicsDebugOverlay.h"

#include "platform/render/Batch.h"
#include "platform/render/Camera.h"

namespace platform {

namespace {
constexpr float kHalfWidth = 1.0f; // reference pixels
} // namespace

void PhysicsDebugOverlay::drawOverlay(Batch& batch) {
    if (!m_world.debugDraw())
        return;
    const Camera* camera = Camera::main();
    if (!camera)
        return;
    m_lines.clear();
    m_world.collectDebugLines(m_lines);
    batch.setTexture(nullptr);
    const Vec2 uv[4]{};
    for (const auto& line : m_lines) {
        const Vec2 a = camera->worldToScreenPoint(line.from).xy();
        const Vec2 b = camera->worldToScreenPoint(line.to).xy();
        // The perpendicular, one pixel long, is added on both sides: a line from (0,0) to (10,0)
        // covers y from -1 to 1.
        const Vec2 across = Vec2{-(b - a).y, (b - a).x}.normalized() * kHalfWidth;
        const Vec2 corners[4]{a - across, b - across, b + across, a + across};
        batch.quad(corners, uv, line.color);
    }
}

} // namespace platform
