// A hinge between the body of its object (the nearest body on it or above it) and a connected
// body: the two turn freely about one shared point, optionally within limits.
//
// The hinge acts while it is active and enabled and both bodies are in the world; enabling it
// (or the bodies coming back) pins it at the anchor's current world position, with the current
// relative angle as its zero. Disabling it lets the two bodies go apart. By default the two
// bodies do not collide with each other.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class b2Joint;

namespace platform {

class Body;
class PhysicsWorld;

class HingeJoint : public Behaviour {
  public:
    HingeJoint() = default;
    explicit HingeJoint(Body* connected, Vec2 anchor = {});
    ~HingeJoint() override;

    Body* connectedBody() const { return m_connected.get(); }
    void setConnectedBody(Body* body);
    /// The pivot, in this object's local space.
    Vec2 anchor() const { return m_anchor; }
    void setAnchor(Vec2 localAnchor);

    bool useLimits() const { return m_useLimits; }
    /// Limits of the connected body's angle relative to this one, in degrees from the angle they
    /// had when the hinge was pinned; mirrored for a turned object.
    void setLimits(float lowerDegrees, float upperDegrees);
    void setUseLimits(bool use);
    float lowerLimit() const { return m_lower; }
    float upperLimit() const { return m_upper; }
    bool collideConnected() const { return m_collideConnected; }
    void setCollideConnected(bool collide);

    /// The hinge holds the two bodies now.
    bool isActing() const { return m_joint != nullptr; }
    /// The relative angle in degrees from its zero; 0 when not acting.
    float jointAngle() const;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;

    /// Creates the Box2D joint if both bodies are in the world; false if it must wait.
    bool tryConnect();
    void disconnect();
    void rebuild();

    Ref<Body> m_connected;
    Vec2 m_anchor{};
    bool m_useLimits = false;
    float m_lower = 0.0f;
    float m_upper = 0.0f;
    bool m_collideConnected = false;

    PhysicsWorld* m_world = nullptr;
    b2Joint* m_joint = nullptr;
    bool m_warned = false;
};

} // namespace platform
