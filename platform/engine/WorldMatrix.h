// An object's world pose flattened to the drawing plane: x' = m00 x + m01 y + tx, and likewise
// for y. Built from the local poses up the hierarchy, so a turned parent (180 degrees about y)
// mirrors its children as it should. Each transform keeps its own (Transform::worldMatrix), made
// again only when it or a parent changed.
#pragma once

#include "platform/core/Math.h"

namespace platform {

class SceneObject;
class Transform;

struct WorldMatrix {
    // A full 3x4 affine; drawing reads the x and y rows.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static WorldMatrix local(const Transform& t);
    /// The object's world matrix: its transform's kept one.
    static const WorldMatrix& of(const SceneObject& o);

    WorldMatrix operator*(const WorldMatrix& b) const {
        WorldMatrix r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                float v = (j == 3) ? m[i][3] : 0.0f;
                for (int k = 0; k < 3; ++k)
                    v += m[i][k] * b.m[k][j];
                r.m[i][j] = v;
            }
        }
        return r;
    }

    Vec2 apply(Vec2 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][3], m[1][0] * p.x + m[1][1] * p.y + m[1][3]};
    }
    Vec2 applyVector(Vec2 v) const { return {m[0][0] * v.x + m[0][1] * v.y, m[1][0] * v.x + m[1][1] * v.y}; }
    float z() const { return m[2][3]; }
    /// True when the plane is mirrored (a turned figure, or a negative scale).
    bool mirrored() const { return m[0][0] * m[1][1] - m[0][1] * m[1][0] < 0.0f; }
};

} // namespace platform
