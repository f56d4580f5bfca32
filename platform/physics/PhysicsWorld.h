// The physics world: one Box2D world driven by the engine's physics steps, the collision matrix
// of the 32 layers, contact dispatch and queries.
//
// physicsStep(dt), called by the engine after every fixedUpdate of a 0.02 s step of game time:
//  1. bodies and shapes catch up with the scene: objects moved by a parent or an animation,
//     shapes switched on, off or changed, layer changes, hinges to pin;
//  2. one Box2D step of dt;
//  3. bodies write their poses back to their transforms;
//  4. the contacts recorded in the step are dispatched, never from inside Box2D: every trigger
//     enter and collision enter that began in the step, then a collision stay for every solid contact
//     touching after it (a contact that begins gets its enter and its first stay in the same
//     step). Each side hears it on the behaviours of its shape's object and, if different, of its
//     body's object. A callback may deactivate or destroy objects: a side is told only while
//     both shapes are still active, and a behaviour that has not started yet hears its enter in
//     the next step instead.
// At time scale 0 the engine makes no physics steps, so nothing moves.
//
// Queries see bodies and shapes as they are at the call: whatever was set on them or on their
// objects since the last step is applied first, and objects moved by a parent or an animation are
// caught up at the first query of each frame. They take a layer mask, include triggers unless told otherwise,
// and fill a caller's vector so that a warm caller allocates nothing. Box2D reports no contact between two
// bodies that are both kinematic or static.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Layers.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class b2Contact;
class b2Joint;
class b2World;

namespace platform {

class Body;
class HingeJoint;
class Shape;

enum class QueryTriggers { include, ignore };

/// One line of the debug drawing of shapes, hinges and rays, in world units.
struct DebugLine {
    Vec2 from{};
    Vec2 to{};
    Color color{};
};

class PhysicsWorld final : public System {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    /// Rays longer than this are cut to it.
    static constexpr float kMaxRayDistance = 10000.0f;

    explicit PhysicsWorld(Vec2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world bodies join; null when none exists.
    static PhysicsWorld* current();

    void physicsStep(float dt) override;

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    /// The collision matrix: every pair of layers collides unless switched off here.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    /// The first shape a ray meets, from `origin` along `direction` (any length but zero) for
    /// `distance` metres; a shape the ray starts in is met at distance 0.
    bool raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::include);
    /// Every shape the ray meets, nearest first (ties in the order the shapes were created).
    void raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                    std::vector<RaycastHit>& hits, QueryTriggers triggers = QueryTriggers::include);
    /// Every shape overlapping a circle, each once, in the order the shapes were created (so the
    /// shapes of one character come together).
    void overlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Shape*>& shapes,
                       QueryTriggers triggers = QueryTriggers::include);

    /// Debug drawing (`--debug-physics`): while on, rays are remembered until collected.
    void setDebugDraw(bool on);
    bool debugDraw() const { return m_debugDraw; }
    /// Appends the outlines of every shape and hinge now, and the rays cast since the last call.
    void collectDebugLines(std::vector<DebugLine>& out);

    int bodyCount() const { return static_cast<int>(m_bodies.size()) - m_bodyHoles; }
    int shapeCount() const { return static_cast<int>(m_shapes.size()) - m_shapeHoles; }

  private:
    friend class Body;
    friend class Shape;
    friend class HingeJoint;
    class Listener;
    class DebugDrawer;
    class RayQuery;
    class CircleQuery;

    enum class ContactKind : std::uint8_t { triggerEnter, collisionEnter, collisionStay };
    struct ContactRecord {
        Ref<Shape> a;
        Ref<Shape> b;
        ContactKind kind = ContactKind::collisionStay;
        int pointCount = 0;
        std::array<Vec2, 2> points{};
        Vec2 normal{}; // from a toward b
    };
    /// An enter for a behaviour that had not started when it came.
    struct LateContact {
        Ref<Behaviour> receiver;
        Ref<Shape> own;
        Ref<Shape> other;
        ContactKind kind = ContactKind::collisionEnter;
        int pointCount = 0;
        std::array<Vec2, 2> points{};
        Vec2 normal{}; // toward the receiver
        int steps = 0; // steps it has waited
    };

    b2World& box2d() { return *m_world; }

    void addBody(Body& body);
    void removeBody(Body& body);
    void addShape(Shape& shape);
    void removeShape(Shape& shape);
    void queueShape(Shape& shape);
    void queueBody(Body& body);
    /// Shapes of `body` were edited in place: its broad-phase boxes are refitted at the end of
    /// the flush, once for all of them.
    void queueRefit(Body& body);
    /// Keeps the lists of shapes with a fixture by layer: rays look there first.
    void listShape(Shape& shape, int layer);
    void unlistShape(Shape& shape);
    /// false when no shape of `mask` is near the segment, so no ray along it can meet one.
    bool mayMeet(Vec2 from, Vec2 to, LayerMask mask) const;
    void addJoint(HingeJoint& joint);
    void removeJoint(HingeJoint& joint);
    void refilterAll();
    /// Closes the holes removals left in the lists of bodies and shapes, keeping their order.
    void compact();

    static void forgetJoint(b2Joint& joint);

    /// Applies what changed since the last step without following moved parents.
    void flush();
    /// Before a step (and the first query of a frame): everything catches up with the scene.
    void catchUp();
    void followParents();
    void prepareQuery();
    void sortBodies();
    void writeBack();
    void recordBegin(b2Contact& contact);
    void recordStays();
    static void fillPoints(b2Contact& contact, ContactRecord& record);
    void dispatch();
    void dispatchLate();
    static Behaviour::Hook hookFor(ContactKind kind);
    void deliverSide(const ContactRecord& record, bool sideA);
    void deliver(Behaviour& receiver, ContactKind kind, const Collision& collision);
    /// What `own`'s side hears of a contact with `other`.
    static Collision collisionFor(Shape& own, Shape& other, int pointCount, const std::array<Vec2, 2>& points,
                                  Vec2 normal);
    void noteRay(Vec2 from, Vec2 to, bool hit);
    bool prepareRay(Vec2 origin, Vec2& direction, float& distance) const;

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<Listener> m_listener;
    std::unique_ptr<DebugDrawer> m_drawer;
    std::array<std::uint32_t, Layers::kCount> m_matrix{};

    // A removal leaves a null in its slot (O(1), and the order of the others stands: pooled
    // objects come and go every frame); the holes are closed before each step and query.
    std::vector<Body*> m_bodies;
    std::vector<Shape*> m_shapes;
    std::array<std::vector<Shape*>, Layers::kCount> m_layerShapes; // with a fixture, by its layer
    int m_bodyHoles = 0;
    int m_shapeHoles = 0;
    std::vector<HingeJoint*> m_joints;
    std::vector<Ref<Shape>> m_shapeQueue;
    std::vector<Ref<Body>> m_bodyQueue;
    std::vector<Ref<Body>> m_refitQueue;
    bool m_bodiesUnsorted = false;
    int m_waitingJoints = 0;
    int m_caughtUpFrame = -1;
    std::uint32_t m_seenHierarchy = 0;     // SceneObject::hierarchyVersion at the last catch-up
    std::uint32_t m_followedHierarchy = 0; // the same, at the last followParents

    bool m_stepping = false;
    std::vector<ContactRecord> m_records;
    std::vector<LateContact> m_late;
    std::vector<LateContact> m_lateScratch;

    bool m_debugDraw = false;
    std::vector<DebugLine> m_rays;
};

} // namespace platform
