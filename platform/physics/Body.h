// A physics body on a scene object. The shapes on its object and below it (down to the next
// body) move with it; see Shape.h.
//
// - The body enters the world when it becomes active (onEnable) and leaves it when it becomes
//   inactive (onDisable), so a pooled object that is switched off stops touching anything and
//   comes back at rest (velocity and spin zero) when switched on again.
// - After each physics step a dynamic body (or a moving kinematic one) writes its position and
//   its rotation about z back to its object's transform; a turned object stays turned.
// - Setting the transform of its object (position, rotation, scale) moves the body at once.
//   Kinematic and static bodies, and any body under a parent, also follow their object when a
//   parent moves it: before every physics step, right after it, and before the first query of a
//   frame, so a limb body under an animated or falling figure is where the figure puts it.
// - Values set while the body is not in the world (type, velocity, mass, ...) are kept and used
//   when it enters; forces, impulses and torques given then are dropped.
// Units: metres, seconds, kilograms; angles in degrees, spin in degrees per second.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <vector>

class b2Body;

namespace platform {

class PhysicsWorld;
class Shape;

enum class BodyType {
    dynamic,   // moved by gravity, forces, contacts
    kinematic, // moved only by its velocity or by setting its position; pushes dynamic bodies
    staticBody // never moves by itself
};

class Body : public Behaviour, public TransformObserver {
  public:
    explicit Body(BodyType type = BodyType::dynamic);
    ~Body() override;

    BodyType type() const { return m_type; }
    void setType(BodyType type);
    bool isKinematic() const { return m_type == BodyType::kinematic; }
    /// true: kinematic; false: dynamic.
    void setKinematic(bool kinematic) { setType(kinematic ? BodyType::kinematic : BodyType::dynamic); }

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return m_gravityScale; }
    void setGravityScale(float scale);

    /// Kilograms. 1 unless set; with automatic mass, the sum of its solid shapes' area × density.
    float mass() const;
    void setMass(float kilograms);
    bool useAutoMass() const { return m_autoMass; }
    void setUseAutoMass(bool automatic);

    float linearDamping() const { return m_linearDamping; }
    void setLinearDamping(float damping);
    float angularDamping() const { return m_angularDamping; }
    void setAngularDamping(float damping);
    bool fixedRotation() const { return m_fixedRotation; }
    void setFixedRotation(bool fixed);
    /// The body never falls asleep (a controlled character: contacts keep coming while it stands still).
    bool neverSleep() const { return m_neverSleep; }
    void setNeverSleep(bool never);
    /// Continuous collision against other moving bodies, for small fast bodies.
    bool isBullet() const { return m_bullet; }
    void setBullet(bool bullet);

    /// The body's world position and rotation about z (degrees); setting them moves the object.
    Vec2 position() const;
    void setPosition(Vec2 position);
    float rotation() const;
    void setRotation(float degrees);
    Vec2 worldCenterOfMass() const;

    /// A force in newtons, applied over the next physics step (then forgotten).
    void addForce(Vec2 force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint);
    /// An impulse in newton-seconds: the velocity changes at once.
    void addImpulse(Vec2 impulse);
    void addImpulseAtPosition(Vec2 impulse, Vec2 worldPoint);
    /// A torque in newton-metres, applied over the next physics step.
    void addTorque(float torque);

    bool isAwake() const;
    void wakeUp();
    /// In the world now: active, enabled, and a physics world exists.
    bool isSimulated() const { return m_body != nullptr; }
    /// The shapes that move with this body.
    const std::vector<Shape*>& shapes() const { return m_shapes; }

    void onEnable() override;
    void onDisable() override;
    void transformChanged(SceneObject& object) override;

  private:
    friend class PhysicsWorld;
    friend void renewPhysicsSerials(SceneObject& tree);
    friend class Shape;
    friend class HingeJoint;

    void enterWorld(PhysicsWorld& world);
    void leaveWorld();
    void applyMass();
    /// Moves the Box2D body to where the object's transform is, if it is elsewhere.
    void pullPose(bool force);
    /// Writes the Box2D body's pose to the object's transform.
    void pushPose();
    /// The object's world rotation or scale changed: shapes may be mirrored or resized.
    bool frameChanged();
    /// detail::angleOf(q), kept for the last rotation asked about: an animated part is told of
    /// its position, rotation and scale one by one, and two of the three keep the rotation.
    float angleOf(Quat q);
    void adoptShapesBelow();

    BodyType m_type;
    Vec2 m_velocity{};
    float m_angularVelocity = 0.0f; // degrees per second
    float m_gravityScale = 1.0f;
    float m_mass = 1.0f;
    bool m_autoMass = false;
    float m_linearDamping = 0.0f;
    float m_angularDamping = 0.05f;
    bool m_fixedRotation = false;
    bool m_neverSleep = false;
    bool m_bullet = false;

    PhysicsWorld* m_world = nullptr;
    b2Body* m_body = nullptr;
    std::vector<Shape*> m_shapes;
    bool m_massDirty = false;
    bool m_frameDirty = false;
    bool m_refitQueued = false; // a shape of it was edited: its broad-phase boxes are refitted once
    int m_depth = 0;            // parents write their pose back before their children
    std::uint64_t m_serial = 0;
    bool m_queued = false;
    int m_worldIndex = -1; // its slot in the world's list of bodies
    // Its transform's chain version when the world last caught it up: unchanged means nothing
    // moved its object or a parent since, so there is nothing to follow.
    std::uint64_t m_seenChain = ~std::uint64_t{0};
    bool m_awakeBeforeStep = false; // awake as the last step began
    // The object's scale and mirroring in the body's frame (rotation about z taken out).
    Vec2 m_frameX{1, 0};
    Vec2 m_frameY{0, 1};
    // What the frame axes were last worked out from, bit for bit: the same inputs give the same
    // axes, so frameChanged need not work them out again.
    Quat m_frameRotation{};
    Vec3 m_frameScale{};
    bool m_frameKnown = false;
    Quat m_angleRotation{};
    float m_angle = 0.0f;
    bool m_angleKnown = false;
};

/// Gives every body and shape of `tree` the next serials, in their present order, as if the tree
/// were made now: a tree built ahead and first switched on later then ties and sorts exactly as
/// one built at that moment would.
void renewPhysicsSerials(SceneObject& tree);

} // namespace platform
