#include "platform/engine/Transform.h"

#include "platform/engine/SceneObject.h"

#include <cmath>

namespace platform {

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

Vec3 Transform::position() const {
    const SceneObject* parent = m_owner.parent();
    if (!parent)
        return m_localPosition;
    return parent->transform().transformPoint(m_localPosition);
}

Quat Transform::rotation() const {
    const SceneObject* parent = m_owner.parent();
    if (!parent)
        return m_localRotation;
    return parent->transform().rotation() * m_localRotation;
}

Vec3 Transform::lossyScale() const {
    const SceneObject* parent = m_owner.parent();
    if (!parent)
        return m_localScale;
    return Vec3::scale(parent->transform().lossyScale(), m_localScale);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return position() + rotation().rotate(Vec3::scale(lossyScale(), local));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Vec3 rel = rotation().inverse().rotate(world - position());
    const Vec3 s = lossyScale();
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
    m_localRotation = (parent ? parent->transform().rotation().inverse() * q : q).normalized();
    notify();
}

bool Transform::isTurned() const {
    // The facing is where the local x axis points in the world.
    return right().x < -1e-3f;
}

std::uint64_t Transform::chainVersion() const {
    std::uint64_t sum = m_version;
    for (const SceneObject* p = m_owner.parent(); p; p = p->parent())
        sum += p->transform().m_version;
    return sum;
}

void Transform::setWorldPoseSilently(Vec3 position, Quat rotation) {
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

} // namespace platform
