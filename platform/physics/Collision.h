// What a contact callback and a query tell: the shape met, its object and body, and where.
#pragma once

#include "platform/core/Math.h"

#include <array>

namespace platform {

class Body;
class SceneObject;
class Shape;

/// Handed to onTriggerEnter, onCollisionEnter and onCollisionStay. The pointers stay valid for
/// the whole call: destruction is deferred to the end of the frame.
struct Collision {
    /// The other shape, its object and its body (null for a shape that stands alone, like ground).
    Shape* shape = nullptr;
    SceneObject* object = nullptr;
    Body* body = nullptr;
    /// The receiver's own shape in this contact, and its body.
    Shape* ownShape = nullptr;
    Body* ownBody = nullptr;
    /// World contact points; none for a trigger contact.
    int pointCount = 0;
    std::array<Vec2, 2> points{};
    /// Unit vector from the other shape toward the receiver: the way the receiver is pushed.
    Vec2 normal{};
};

/// One ray hit.
struct RaycastHit {
    Vec2 point{};
    /// Surface normal at the hit, facing the ray; a ray that starts inside a shape hits it at its
    /// origin with distance 0 and a normal against the ray.
    Vec2 normal{};
    float distance = 0.0f;
    Shape* shape = nullptr;
    SceneObject* object = nullptr;
    Body* body = nullptr;
};

} // namespace platform
