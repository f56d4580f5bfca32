/*
 * Stores a pose local to the parent and works out world values on demand, keeping them in a cache
 * per transform. Setters raise the write count; world getters first call refreshWorld, which
 * checks the chain from the root down and drops stale caches, and then the known... methods fill
 * in just the parts asked for. Those methods trust the cache as it stands, so refreshWorld has to
 * run before them. World setters convert through the parent into local values, and the silent one
 * skips the observer.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/SceneObject.h"

#include <cmath>

namespace platform {

// Called after the local value is written, and the count rises before the observer is told, so an
// observer that reads world values gets the new pose.
void Transform::notify() {
    ++m_version;
    // The observer watches the object that carries the body; children of it move with it in
    // the transform tree, so only this object's own observer needs telling.
    if (m_owner.transformObserver)
        m_owner.transformObserver->transformChanged(m_owner);
}

void Transform::setLocalPosition(Vec3 p) {
    m_localPosition = p;
    notify();
}

void Transform::setLocalRotation(Quat q) {
    m_localRotation = q.normalized();
    notify();
}

void Transform::setLocalScale(Vec3 s) {
    m_localScale = s;
    notify();
}

namespace {
// Shared by all transforms, so no two workings-out carry the same stamp. A child can thus tell a
// changed parent by one number.
std::uint64_t g_lastWorldStamp = 0;
}

const Transform* Transform::parentTransform() const {
    const SceneObject* parent = m_owner.parent();
    return parent ? &parent->transform() : nullptr;
}

void Transform::refreshWorld() const {
    const Transform* parent = parentTransform();
    std::uint64_t parentStamp = 0;
    if (parent) {
        // The parent goes first, so that its stamp is current when compared. If a grandparent
        // moves and gets stamp 8, the parent, which remembers an older one, takes 9, and this
        // transform then takes 10.
        parent->refreshWorld();
        parentStamp = parent->m_world.stamp;
    }
    WorldCache& w = m_world;
    if (w.stamp != 0 && w.version == m_version && w.parent == parent && w.parentStamp == parentStamp)
        return;
    w.stamp = ++g_lastWorldStamp;
    w.parentStamp = parentStamp;
    w.parent = parent;
    w.version = m_version;
    // Only forgets the parts; each is worked out again when next asked for.
    w.known = 0;
}

Vec3 Transform::knownPosition() const {
    if (!(m_world.known & kKnowsPosition)) {
        const Transform* parent = m_world.parent;
        // Scale, then rotate, then move: local (1,0,0) under a parent at (10,0,0) with scale 2,
        // turned 180 degrees about z, becomes (2,0,0), (-2,0,0) and finally (8,0,0).
        m_world.position =
            parent ? parent->knownPosition() +
                         parent->knownRotation().rotate(Vec3::scale(parent->knownScale(), m_localPosition))
                   : m_localPosition;
        m_world.known |= kKnowsPosition;
    }
    return m_world.position;
}

Quat Transform::knownRotation() const {
    if (!(m_world.known & kKnowsRotation)) {
        const Transform* parent = m_world.parent;
        m_world.rotation = parent ? parent->knownRotation() * m_localRotation : m_localRotation;
        m_world.known |= kKnowsRotation;
    }
    return m_world.rotation;
}

Vec3 Transform::knownScale() const {
    if (!(m_world.known & kKnowsScale)) {
        const Transform* parent = m_world.parent;
        m_world.scale = parent ? Vec3::scale(parent->knownScale(), m_localScale) : m_localScale;
        m_world.known |= kKnowsScale;
    }
    return m_world.scale;
}

const WorldMatrix& Transform::knownMatrix() const {
    if (!(m_world.known & kKnowsMatrix)) {
        const Transform* parent = m_world.parent;
        // Multiplies whole matrices, so it keeps the skew of a rotated child under an uneven
        // scale, which knownScale leaves out.
        m_world.matrix =
            parent ? parent->knownMatrix() * WorldMatrix::local(*this) : WorldMatrix::local(*this);
        m_world.known |= kKnowsMatrix;
    }
    return m_world.matrix;
}

Vec3 Transform::position() const {
    refreshWorld();
    return knownPosition();
}

Quat Transform::rotation() const {
    refreshWorld();
    return knownRotation();
}

Vec3 Transform::lossyScale() const {
    refreshWorld();
    return knownScale();
}

const WorldMatrix& Transform::worldMatrix() const {
    refreshWorld();
    return knownMatrix();
}

Vec3 Transform::transformPoint(Vec3 local) const {
    refreshWorld();
    return knownPosition() + knownRotation().rotate(Vec3::scale(knownScale(), local));
}

// Undoes transformPoint in reverse order: move, rotation, scale. An axis scaled to nearly 0 has no
// inverse and yields 0 instead of a huge or infinite value.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    refreshWorld();
    const Vec3 rel = knownRotation().inverse().rotate(world - knownPosition());
    const Vec3 s = knownScale();
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
    return {safeDiv(rel.x, s.x), safeDiv(rel.y, s.y), safeDiv(rel.z, s.z)};
}

void Transform::setPosition(Vec3 p) {
    const SceneObject* parent = m_owner.parent();
    m_localPosition = parent ? parent->transform().inverseTransformPoint(p) : p;
    notify();
}

void Transform::setRotation(Quat q) {
    const SceneObject* parent = m_owner.parent();
    // World rotation is parent times local, so the parent's inverse must stand on the left.
    m_localRotation = (parent ? parent->transform().rotation().inverse() * q : q).normalized();
    notify();
}

bool Transform::isTurned() const {
    // The facing is where the local x axis points in the world.
    return right().x < -1e-3f;
}

// With own count 3 and a parent's 5 this gives 8; one write to the parent makes it 9. It reads the
// counts directly and leaves the caches alone.
std::uint64_t Transform::chainVersion() const {
    std::uint64_t sum = m_version;
    for (const SceneObject* p = m_owner.parent(); p; p = p->parent())
        sum += p->transform().m_version;
    return sum;
}

void Transform::setWorldPoseSilently(Vec3 position, Quat rotation) {
    // Raised by hand because notify is not called; without it the cache would go on returning the
    // old pose.
    ++m_version;
    const SceneObject* parent = m_owner.parent();
    if (parent) {
        m_localPosition = parent->transform().inverseTransformPoint(position);
        m_localRotation = (parent->transform().rotation().inverse() * rotation).normalized();
    } else {
        m_localPosition = position;
        m_localRotation = rotation.normalized();
    }
}

WorldMatrix WorldMatrix::local(const Transform& t) {
    WorldMatrix r;
    const Quat q = t.localRotation();
    const Vec3 s = t.localScale();
    const Vec3 p = t.localPosition();
    // Each column is where a scaled local axis ends up, so a turn of 180 degrees about y at scale
    // 1 puts (-1,0,0) in the first.
    const Vec3 cols[3] = {q.rotate({s.x, 0, 0}), q.rotate({0, s.y, 0}), q.rotate({0, 0, s.z})};
    for (int c = 0; c < 3; ++c) {
        r.m[0][c] = cols[c].x;
        r.m[1][c] = cols[c].y;
        r.m[2][c] = cols[c].z;
    }
    r.m[0][3] = p.x;
    r.m[1][3] = p.y;
    r.m[2][3] = p.z;
    return r;
}

const WorldMatrix& WorldMatrix::of(const SceneObject& o) {
    return o.transform().worldMatrix();
}

} // namespace platform
