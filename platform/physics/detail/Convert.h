// Conversions between the engine's transforms and Box2D's 2D poses, shared by the physics room.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Transform.h"

#include <box2d/box2d.h>
#include <cmath>

namespace platform::detail {

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

inline bool finite(float v) {
    return std::isfinite(v);
}
inline bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

/// The 2D angle (radians) of a world rotation: where it turns the local y axis. A turned object
/// (180 degrees about y) keeps its angle and is mirrored instead, which the shapes absorb.
inline float angleOf(Quat rotation) {
    const Vec3 up = rotation.rotate({0, 1, 0});
    if (std::fabs(up.x) < 1e-12f && std::fabs(up.y) < 1e-12f)
        return 0.0f;
    return std::atan2(-up.x, up.y);
}

/// The object's scaled x and y axes in a frame turned back by its own angle: what stays of its
/// rotation once a body has taken the turn about z (scale and mirroring).
/// `angle` is angleOf(q) for the world rotation q, when the caller already has it.
inline void frameAxes(Quat q, Vec3 s, float angle, Vec2& x, Vec2& y) {
    const b2Rot back(-angle);
    x = fromB2(b2Mul(back, toB2(q.rotate({s.x, 0, 0}).xy())));
    y = fromB2(b2Mul(back, toB2(q.rotate({0, s.y, 0}).xy())));
}
inline void frameAxes(const Transform& tf, Vec2& x, Vec2& y) {
    const Quat q = tf.rotation();
    frameAxes(q, tf.lossyScale(), angleOf(q), x, y);
}

/// An angle difference folded into (-pi, pi].
inline float wrapRadians(float a) {
    a = std::remainder(a, 2.0f * kPi);
    return a;
}

} // namespace platform::detail
