/*
 * Pins the nearest active body at or above its object to another body with a Box2D revolute joint.
 * Enabling only registers the hinge with the world; tryConnect makes the joint once both bodies
 * are there. Setters store their value and destroy the joint, so a change takes hold when it is
 * made anew.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Convert.h"

#include <algorithm>

namespace platform {

using detail::finite;
using detail::toB2;

HingeJoint::HingeJoint(Body* connected, Vec2 anchor) : m_connected(connected), m_anchor(anchor) {}

// m_world is still set only if onDisable has not run, so the hinge is not removed from the world
// twice.
HingeJoint::~HingeJoint() {
    if (m_world) {
        disconnect();
        m_world->removeJoint(*this);
    }
}

void HingeJoint::onEnable() {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) {
        log::warn("no physics world: the hinge on \"{}\" holds nothing", object().name);
        return;
    }
    m_world = world;
    world->addJoint(*this); // pinned at the next flush, once both bodies are in the world
}

void HingeJoint::onDisable() {
    if (!m_world)
        return;
    // Comes before m_world is cleared, because the joint is destroyed through it.
    disconnect();
    m_world->removeJoint(*this);
    m_world = nullptr;
}

void HingeJoint::setConnectedBody(Body* body) {
    m_connected = body;
    // Lets a problem with the new body be reported again; tryConnect otherwise warns once.
    m_warned = false;
    rebuild();
}

void HingeJoint::setAnchor(Vec2 localAnchor) {
    if (!finite(localAnchor)) {
        log::warn("anchor of the hinge on \"{}\" is not a number: ignored", object().name);
        return;
    }
    m_anchor = localAnchor;
    rebuild();
}

// Box2D needs the lower limit first, so 45 and -30 are stored as -30 and 45. They act only while
// setUseLimits is on.
void HingeJoint::setLimits(float lowerDegrees, float upperDegrees) {
    if (!finite(lowerDegrees) || !finite(upperDegrees)) {
        log::warn("limits of the hinge on \"{}\" are not numbers: ignored", object().name);
        return;
    }
    if (lowerDegrees > upperDegrees) {
        log::warn("hinge on \"{}\": lower limit {} is above upper limit {}; swapped", object().name,
                  lowerDegrees, upperDegrees);
        std::swap(lowerDegrees, upperDegrees);
    }
    m_lower = lowerDegrees;
    m_upper = upperDegrees;
    rebuild();
}

void HingeJoint::setUseLimits(bool use) {
    m_useLimits = use;
    rebuild();
}

void HingeJoint::setCollideConnected(bool collide) {
    m_collideConnected = collide;
    rebuild();
}

// Measured from the bodies' relative angle when the joint was made, so a rebuild makes the present
// pose the new 0. It is also 0 without a joint.
float HingeJoint::jointAngle() const {
    return m_joint ? static_cast<b2RevoluteJoint*>(m_joint)->GetJointAngle() * kRadToDeg : 0.0f;
}

void HingeJoint::rebuild() {
    // Re-pinned at the next flush with the new settings.
    disconnect();
}

// Box2D destroys a joint along with either of its bodies, so m_joint must be cleared then too, or
// this would destroy it a second time.
void HingeJoint::disconnect() {
    if (m_joint) {
        m_world->box2d().DestroyJoint(m_joint);
        m_joint = nullptr;
    }
}

// Gives true once the joint exists; false leaves the hinge holding nothing. Expects m_joint to be
// null, as it is overwritten.
bool HingeJoint::tryConnect() {
    Body* own = nullptr;
    for (SceneObject* o = &object(); o && !own; o = o->parent())
        if (Body* b = o->getBehaviour<Body>(); b && b->isActiveAndEnabled())
            own = b;
    Body* other = m_connected.get();
    if (!other || own == other) {
        if (!m_warned)
            log::warn("the hinge on \"{}\" has {}: it holds nothing", object().name,
                      other ? "its own body as connected body" : "no connected body");
        m_warned = true;
        return false;
    }
    if (!own || !own->m_body || !other->m_body)
        return false; // waits for both bodies to be in the world

    const Transform& tf = transform();
    const Vec3 pivot = tf.transformPoint({m_anchor.x, m_anchor.y, 0.0f});
    b2RevoluteJointDef def;
    def.Initialize(own->m_body, other->m_body, toB2(pivot.xy()));
    def.collideConnected = m_collideConnected;
    def.enableLimit = m_useLimits;
    // A turned object turns the other way round: its limits swap sides.
    const Vec3 x = tf.transformPoint({1, 0, 0}) - tf.position();
    const Vec3 y = tf.transformPoint({0, 1, 0}) - tf.position();
    // The cross product of the object's axes is negative when it is mirrored: x (-1, 0) and y (0,
    // 1) give -1. Limits of -30 and 45 then become -45 and 30, still lower first.
    const bool mirrored = x.x * y.y - x.y * y.x < 0.0f;
    def.lowerAngle = (mirrored ? -m_upper : m_lower) * kDegToRad;
    def.upperAngle = (mirrored ? -m_lower : m_upper) * kDegToRad;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    m_joint = m_world->box2d().CreateJoint(&def);
    // Creating a joint does not wake bodies in Box2D, so sleeping ones would not react to it.
    own->wakeUp();
    other->wakeUp();
    return true;
}

} // namespace platform
