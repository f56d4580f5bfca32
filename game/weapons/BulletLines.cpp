/*
 * Draws the short-lived line a ray bullet leaves behind. The pool hands over the ray's end as an
 * offset, and activation turns it into a two-point line and starts the switch-off timer. The width
 * effect runs separately as a routine that works on its own copies of the widths, so the authored
 * ones survive for the next activation.
 */
#include "game/weapons/BulletLines.h"

#include "game/pools/PooledParticles.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"

#include <algorithm>

namespace game {

using platform::Vec3;

namespace {
void placeLine(platform::LineRenderer& line, Vec3 from, Vec3 offset) {
    line.useWorldSpace = true;
    line.setPositionCount(2);
    line.setPosition(0, from);
    // The far end is relative: from (2, 1) with offset (5, 0) the line ends at (7, 1), at the
    // start's depth.
    line.setPosition(1, from + Vec3{offset.x, offset.y, 0});
}
} // namespace

void BulletLine::reset() {
    line = getBehaviour<platform::LineRenderer>();
    if (platform::LineRenderer* l = line.get()) {
        l->startColor = platform::Color::white();
        l->endColor = platform::Color::black();
        placeLine(*l, transform().position(), hitPos);
    }
    invoke(&BulletLine::disable, kLifetime);
}

void BulletLine::disable() {
    object().setActive(false);
}

void LaserLine::reset() {
    line = getBehaviour<platform::LineRenderer>();
    // Unlike BulletLine, this leaves the line's colours as they are.
    if (platform::LineRenderer* l = line.get())
        placeLine(*l, transform().position(), hitPos);
    if (PooledParticles* fx = PooledParticles::pooled.get())
        fx->spawn(PooledParticles::LASER_BUBBLE, transform().position());
    invoke(&LaserLine::disable, kLifetime);
}

void LaserLine::disable() {
    object().setActive(false);
}

void ScaleLineRenderer::reset() {
    line = getBehaviour<platform::LineRenderer>();
    sWidth = startWidth;
    eWidth = endWidth;
    apply();
    // A routine left from an earlier activation would shrink the line at double speed alongside
    // the new one.
    stopAllRoutines();
    startRoutine(scaleDown());
}

void ScaleLineRenderer::apply() {
    if (platform::LineRenderer* l = line.get()) {
        l->startWidth = sWidth;
        l->endWidth = eWidth;
    }
}

platform::Routine ScaleLineRenderer::scaleDown() {
    // Ends once the line is gone; the trace's own timer switches the object off.
    for (;;) {
        const float loss = platform::Time::deltaTime * scaleSpeed;
        sWidth = std::max(0.0f, sWidth - loss);
        eWidth = std::max(0.0f, eWidth - loss);
        apply();
        // The widths may differ, so the routine runs until the wider one is gone too.
        if (sWidth <= 0.0f && eWidth <= 0.0f)
            co_return;
        co_await platform::nextFrame();
    }
}

} // namespace game
