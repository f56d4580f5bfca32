#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/engine/FrameTrace.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Shape.h"
#include "platform/physics/detail/Convert.h"

#include <algorithm>
#include <cmath>

namespace platform {

using detail::finite;
using detail::fromB2;
using detail::toB2;

namespace {

PhysicsWorld* g_world = nullptr;

constexpr std::size_t kMaxDebugRays = 4096;
// Reserved for each layer up front: a layer's first shapes may arrive long after the world starts.
constexpr std::size_t kShapesPerLayer = 512;
constexpr int kCircleSegments = 16;

Shape* shapeOf(const b2Fixture* fixture) {
    return reinterpret_cast<Shape*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

Color toColor(const b2Color& c) {
    return {c.r, c.g, c.b, c.a};
}

/// A fixture's filter keeps its shape's layer number: the world's own contact filter reads it in
/// place of Box2D's 16 category bits, which cannot hold 32 layers.
int layerOf(const b2Fixture* fixture) {
    return fixture->GetFilterData().categoryBits;
}

bool live(const Shape* s) {
    return s && s->isActiveAndEnabled();
}

/// Whether a contact event of `hook`'s kind with `shape` would reach any behaviour: the ones on
/// its object and on its body's object, as PhysicsWorld::deliverSide tells them.
bool hears(const Shape* shape, Behaviour::Hook hook) {
    auto listens = [hook](const SceneObject& o) { return o.anyBehaviourUses(hook); };
    return !shape || listens(shape->object()) || (shape->body() && listens(shape->body()->object()));
}

} // namespace

/// Walks the broad phase along a ray, testing each shape it passes (or starts in) once.
class PhysicsWorld::RayQuery {
  public:
    RayQuery(const b2BroadPhase& broadPhase, b2Vec2 origin, b2Vec2 direction, float length, LayerMask mask,
             QueryTriggers triggers)
        : m_broadPhase(broadPhase), m_origin(origin), m_direction(direction), m_length(length), m_mask(mask),
          m_triggers(triggers) {}

    RaycastHit* closest = nullptr; // first-hit mode: the nearest so far
    std::vector<RaycastHit>* all = nullptr;
    bool found = false;

    /// Walks the whole ray from its origin.
    void run() {
        b2RayCastInput input;
        input.p1 = m_origin;
        input.p2 = m_origin + m_length * m_direction;
        input.maxFraction = 1.0f;
        m_broadPhase.RayCast(this, input);
    }

    /// Called by b2DynamicTree::RayCast: the value returned clips the ray (0 ends the walk).
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(m_broadPhase.GetUserData(proxyId));
        const b2Fixture* fixture = proxy->fixture;
        if ((m_mask & Layers::mask(layerOf(fixture))) == 0)
            return input.maxFraction;
        if (m_triggers == QueryTriggers::ignore && fixture->IsSensor())
            return input.maxFraction;

        RaycastHit hit;
        float fraction;
        const b2AABB& box = m_broadPhase.GetFatAABB(proxyId);
        const bool mayContain = box.lowerBound.x <= m_origin.x && m_origin.x <= box.upperBound.x &&
                                box.lowerBound.y <= m_origin.y && m_origin.y <= box.upperBound.y;
        if (mayContain && fixture->TestPoint(m_origin)) {
            // Box2D's ray test skips a shape the ray starts in; the game's range probes need it.
            fraction = 0.0f;
            hit.point = fromB2(m_origin);
            hit.normal = fromB2(-m_direction);
        } else {
            b2RayCastOutput out;
            if (!fixture->RayCast(&out, input, proxy->childIndex))
                return input.maxFraction;
            fraction = out.fraction;
            hit.point = fromB2(input.p1 + fraction * (input.p2 - input.p1));
            hit.normal = fromB2(out.normal);
        }
        hit.distance = fraction * m_length;
        hit.shape = shapeOf(fixture);
        hit.object = &hit.shape->object();
        hit.body = hit.shape->body();
        found = true;
        if (closest) {
            *closest = hit;
            return fraction;
        }
        all->push_back(hit);
        return input.maxFraction;
    }

  private:
    const b2BroadPhase& m_broadPhase;
    b2Vec2 m_origin;
    b2Vec2 m_direction;
    float m_length;
    LayerMask m_mask;
    QueryTriggers m_triggers;
};

class PhysicsWorld::CircleQuery final : public b2QueryCallback {
  public:
    CircleQuery(b2Vec2 center, float radius, LayerMask mask, QueryTriggers triggers, std::vector<Shape*>& out)
        : m_mask(mask), m_triggers(triggers), m_out(out) {
        m_circle.m_p = center;
        m_circle.m_radius = radius;
        m_identity.SetIdentity();
    }

    bool ReportFixture(b2Fixture* fixture) override {
        if ((m_mask & Layers::mask(layerOf(fixture))) == 0)
            return true;
        if (m_triggers == QueryTriggers::ignore && fixture->IsSensor())
            return true;
        if (b2TestOverlap(&m_circle, 0, fixture->GetShape(), 0, m_identity,
                          fixture->GetBody()->GetTransform()))
            m_out.push_back(shapeOf(fixture));
        return true;
    }

  private:
    b2CircleShape m_circle;
    b2Transform m_identity;
    LayerMask m_mask;
    QueryTriggers m_triggers;
    std::vector<Shape*>& m_out;
};

// Contacts, layer filtering and the goodbyes of joints Box2D destroys with a body.
class PhysicsWorld::Listener final : public b2ContactListener,
                                     public b2ContactFilter,
                                     public b2DestructionListener {
  public:
    explicit Listener(PhysicsWorld& world) : m_world(world) {}

    void BeginContact(b2Contact* contact) override {
        // Box2D takes the lower of the two thresholds; a shape that asks to stop bouncing sooner
        // (a light thing under strong gravity) must have its way against the default floor.
        contact->SetRestitutionThreshold(std::max(contact->GetFixtureA()->GetRestitutionThreshold(),
                                                  contact->GetFixtureB()->GetRestitutionThreshold()));
        m_world.recordBegin(*contact);
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (!m_world.layersCollide(layerOf(a), layerOf(b)))
            return false;
        // A trigger contact moves nothing and is told only to the behaviours that listen for
        // it: with none on either side it is not made at all. Crowds of objects overlap
        // part on part; those contacts would cost every step and tell nobody anything.
        return !(a->IsSensor() || b->IsSensor()) || hears(shapeOf(a), Behaviour::kOnTriggerEnter) ||
               hears(shapeOf(b), Behaviour::kOnTriggerEnter);
    }

    void SayGoodbye(b2Joint* joint) override { forgetJoint(joint); }
    void SayGoodbye(b2Fixture*) override {} // the shapes forget theirs before their body goes

  private:
    static void forgetJoint(b2Joint* joint) { PhysicsWorld::forgetJoint(*joint); }

    PhysicsWorld& m_world;
};

// Turns Box2D's debug drawing into lines.
class PhysicsWorld::DebugDrawer final : public b2Draw {
  public:
    std::vector<DebugLine>* out = nullptr;

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override {
        for (int32 i = 0; i < count; ++i)
            line(vertices[i], vertices[(i + 1) % count], color);
    }
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override {
        DrawPolygon(vertices, count, color);
    }
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override {
        b2Vec2 previous = center + b2Vec2(radius, 0.0f);
        for (int i = 1; i <= kCircleSegments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / kCircleSegments;
            const b2Vec2 next = center + radius * b2Vec2(std::cos(a), std::sin(a));
            line(previous, next, color);
            previous = next;
        }
    }
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                         const b2Color& color) override {
        DrawCircle(center, radius, color);
        line(center, center + radius * axis, color);
    }
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override {
        line(p1, p2, color);
    }
    void DrawTransform(const b2Transform&) override {}
    void DrawPoint(const b2Vec2& p, float, const b2Color& color) override {
        constexpr float h = 0.05f;
        line(p - b2Vec2(h, 0), p + b2Vec2(h, 0), color);
        line(p - b2Vec2(0, h), p + b2Vec2(0, h), color);
    }

  private:
    void line(b2Vec2 a, b2Vec2 b, const b2Color& color) {
        if (out)
            out->push_back({fromB2(a), fromB2(b), toColor(color)});
    }
};

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : m_world(std::make_unique<b2World>(toB2(finite(gravity) ? gravity : Vec2{0.0f, -9.81f}))),
      m_listener(std::make_unique<Listener>(*this)), m_drawer(std::make_unique<DebugDrawer>()) {
    if (g_world)
        log::error("a second physics world was created; the first one is no longer current");
    g_world = this;
    m_matrix.fill(0xffffffffu);
    m_world->SetContactListener(m_listener.get());
    m_world->SetContactFilter(m_listener.get());
    m_world->SetDestructionListener(m_listener.get());
    m_drawer->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    m_world->SetDebugDraw(m_drawer.get());
    m_bodies.reserve(512);
    m_shapes.reserve(2048);
    for (auto& list : m_layerShapes)
        list.reserve(kShapesPerLayer);
    m_joints.reserve(128);
    m_shapeQueue.reserve(256);
    m_bodyQueue.reserve(256);
    m_refitQueue.reserve(256);
    m_records.reserve(2048);
    m_late.reserve(64);
    m_lateScratch.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    if (Engine::exists())
        Engine::current().removeSystem(*this);
    // Whatever is still in the world forgets it; Box2D frees its own memory with the world.
    compact();
    for (Body* b : m_bodies) {
        if (b->object().transformObserver == b)
            b->object().transformObserver = nullptr;
        b->m_body = nullptr;
        b->m_world = nullptr;
        b->m_shapes.clear();
    }
    for (Shape* s : m_shapes) {
        s->m_listedLayer = -1;
        s->m_listedSlot = -1;
        if (s->m_observing && s->object().transformObserver == s)
            s->object().transformObserver = nullptr;
        s->m_observing = false;
        s->m_fixture = nullptr;
        s->m_ownBody = nullptr;
        s->m_home = nullptr;
        s->m_world = nullptr;
    }
    for (HingeJoint* j : m_joints) {
        j->m_joint = nullptr;
        j->m_world = nullptr;
    }
    m_world.reset();
    if (g_world == this)
        g_world = nullptr;
}

PhysicsWorld* PhysicsWorld::current() {
    return g_world;
}

Vec2 PhysicsWorld::gravity() const {
    return fromB2(m_world->GetGravity());
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    if (!finite(gravity)) {
        log::warn("world gravity is not a number: ignored");
        return;
    }
    m_world->SetGravity(toB2(gravity));
    for (Body* b : m_bodies)
        if (b && b->m_type == BodyType::dynamic)
            b->wakeUp();
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    if (!Layers::isValid(layerA) || !Layers::isValid(layerB)) {
        log::warn("layers {} and {}: layers are numbered 0 to 31; collision matrix unchanged", layerA,
                  layerB);
        return;
    }
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    if (collide) {
        m_matrix[a] |= Layers::mask(layerB);
        m_matrix[b] |= Layers::mask(layerA);
    } else {
        m_matrix[a] &= ~Layers::mask(layerB);
        m_matrix[b] &= ~Layers::mask(layerA);
    }
    refilterAll();
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    if (!Layers::isValid(layerA) || !Layers::isValid(layerB))
        return false;
    return (m_matrix[static_cast<std::size_t>(layerA)] & Layers::mask(layerB)) != 0;
}

void PhysicsWorld::refilterAll() {
    for (Shape* s : m_shapes)
        if (s && s->m_fixture)
            s->m_fixture->Refilter();
}

void PhysicsWorld::forgetJoint(b2Joint& joint) {
    if (auto* hinge = reinterpret_cast<HingeJoint*>(joint.GetUserData().pointer))
        hinge->m_joint = nullptr; // pinned again when both bodies are back
}

// --- membership ----------------------------------------------------------------------------

void PhysicsWorld::addBody(Body& body) {
    body.m_worldIndex = static_cast<int>(m_bodies.size());
    m_bodies.push_back(&body);
    m_bodiesUnsorted = true;
}

void PhysicsWorld::removeBody(Body& body) {
    const auto i = static_cast<std::size_t>(body.m_worldIndex);
    if (body.m_worldIndex < 0 || i >= m_bodies.size() || m_bodies[i] != &body)
        return;
    m_bodies[i] = nullptr;
    body.m_worldIndex = -1;
    ++m_bodyHoles;
}

void PhysicsWorld::addShape(Shape& shape) {
    shape.m_worldIndex = static_cast<int>(m_shapes.size());
    m_shapes.push_back(&shape);
    queueShape(shape);
}

void PhysicsWorld::removeShape(Shape& shape) {
    const auto i = static_cast<std::size_t>(shape.m_worldIndex);
    if (shape.m_worldIndex < 0 || i >= m_shapes.size() || m_shapes[i] != &shape)
        return;
    m_shapes[i] = nullptr;
    shape.m_worldIndex = -1;
    ++m_shapeHoles;
}

void PhysicsWorld::compact() {
    if (m_bodyHoles > 0) {
        std::erase(m_bodies, nullptr);
        for (std::size_t i = 0; i < m_bodies.size(); ++i)
            m_bodies[i]->m_worldIndex = static_cast<int>(i);
        m_bodyHoles = 0;
    }
    if (m_shapeHoles > 0) {
        std::erase(m_shapes, nullptr);
        for (std::size_t i = 0; i < m_shapes.size(); ++i)
            m_shapes[i]->m_worldIndex = static_cast<int>(i);
        m_shapeHoles = 0;
    }
}

void PhysicsWorld::queueShape(Shape& shape) {
    if (shape.m_queued)
        return;
    shape.m_queued = true;
    m_shapeQueue.emplace_back(&shape);
}

void PhysicsWorld::queueBody(Body& body) {
    if (body.m_queued)
        return;
    body.m_queued = true;
    m_bodyQueue.emplace_back(&body);
}

void PhysicsWorld::queueRefit(Body& body) {
    if (body.m_refitQueued)
        return;
    body.m_refitQueued = true;
    m_refitQueue.emplace_back(&body);
}

void PhysicsWorld::listShape(Shape& shape, int layer) {
    if (shape.m_listedLayer == layer)
        return;
    unlistShape(shape);
    auto& list = m_layerShapes[static_cast<std::size_t>(layer)];
    shape.m_listedLayer = layer;
    shape.m_listedSlot = static_cast<int>(list.size());
    list.push_back(&shape);
}

void PhysicsWorld::unlistShape(Shape& shape) {
    if (shape.m_listedLayer < 0)
        return;
    auto& list = m_layerShapes[static_cast<std::size_t>(shape.m_listedLayer)];
    const auto slot = static_cast<std::size_t>(shape.m_listedSlot);
    list[slot] = list.back();
    list[slot]->m_listedSlot = static_cast<int>(slot);
    list.pop_back();
    shape.m_listedLayer = -1;
    shape.m_listedSlot = -1;
}

bool PhysicsWorld::mayMeet(Vec2 from, Vec2 to, LayerMask mask) const {
    // Worth it only for a mask of a few shapes: most rays cast at a sparse layer meet nothing and
    // need not walk a crowded tree.
    constexpr std::size_t kFewShapes = 24;
    std::size_t count = 0;
    for (int layer = 0; layer < Layers::kCount; ++layer)
        if ((mask & Layers::mask(layer)) != 0 &&
            (count += m_layerShapes[static_cast<std::size_t>(layer)].size()) > kFewShapes)
            return true;
    // A fixture's box holds its shape wherever the last step or move put it; the margin covers
    // the rounding of a ray that grazes a circle.
    constexpr float kMargin = 0.01f;
    b2AABB ray;
    ray.lowerBound = b2Min(toB2(from), toB2(to)) - b2Vec2(kMargin, kMargin);
    ray.upperBound = b2Max(toB2(from), toB2(to)) + b2Vec2(kMargin, kMargin);
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        if ((mask & Layers::mask(layer)) == 0)
            continue;
        for (const Shape* s : m_layerShapes[static_cast<std::size_t>(layer)])
            if (b2TestOverlap(s->m_fixture->GetAABB(0), ray))
                return true;
    }
    return false;
}

void PhysicsWorld::addJoint(HingeJoint& joint) {
    m_joints.push_back(&joint);
}

void PhysicsWorld::removeJoint(HingeJoint& joint) {
    std::erase(m_joints, &joint);
}

// --- catching up with the scene -----------------------------------------------------------

void PhysicsWorld::flush() {
    // Index loops: attaching a shape queues its body, refreshing a body may queue it again.
    for (std::size_t i = 0; i < m_shapeQueue.size(); ++i) {
        Shape* s = m_shapeQueue[i].get();
        if (!s)
            continue;
        s->m_queued = false;
        if (s->m_world == this && s->isActiveAndEnabled())
            s->attach();
    }
    m_shapeQueue.clear();
    for (std::size_t i = 0; i < m_bodyQueue.size(); ++i) {
        Body* b = m_bodyQueue[i].get();
        if (!b)
            continue;
        b->m_queued = false;
        if (!b->m_body)
            continue;
        if (b->m_frameDirty) {
            b->m_frameDirty = false;
            for (std::size_t k = 0; k < b->m_shapes.size(); ++k)
                b->m_shapes[k]->refreshGeometry(false);
        }
        if (b->m_massDirty)
            b->applyMass();
    }
    m_bodyQueue.clear();
    for (std::size_t i = 0; i < m_joints.size(); ++i)
        if (!m_joints[i]->m_joint)
            m_joints[i]->tryConnect();
    // Box2D refits every box of a body when it is put in place, so a body of seven animated
    // parts refitted per edited part did 49 refits a step.
    for (const Ref<Body>& ref : m_refitQueue)
        if (Body* b = ref.get()) {
            b->m_refitQueued = false;
            if (b->m_body)
                b->m_body->SetTransform(b->m_body->GetPosition(), b->m_body->GetAngle());
        }
    m_refitQueue.clear();
}

void PhysicsWorld::sortBodies() {
    std::sort(m_bodies.begin(), m_bodies.end(), [](const Body* a, const Body* b) {
        return a->m_depth != b->m_depth ? a->m_depth < b->m_depth : a->m_serial < b->m_serial;
    });
    for (std::size_t i = 0; i < m_bodies.size(); ++i)
        m_bodies[i]->m_worldIndex = static_cast<int>(i);
    m_bodiesUnsorted = false;
}

void PhysicsWorld::followParents() {
    // A kinematic or static body, or any body under a parent, goes where its object now is.
    // After a change of parent anywhere a chain's sum of versions may come back to an old value:
    // everything is looked at once then.
    const bool rehomed = m_followedHierarchy != SceneObject::hierarchyVersion();
    m_followedHierarchy = SceneObject::hierarchyVersion();
    for (Body* b : m_bodies) {
        if (!b->m_body || (b->m_type == BodyType::dynamic && !b->object().parent()))
            continue;
        // Unchanged since the last look: the body is where its object is (the world writes
        // every move a step makes back to the object).
        const std::uint64_t chain = b->transform().chainVersion();
        if (chain == b->m_seenChain && !rehomed)
            continue;
        b->pullPose(false);
        b->m_seenChain = chain;
        if (b->frameChanged()) {
            b->m_frameDirty = true;
            queueBody(*b);
        }
    }
}

void PhysicsWorld::catchUp() {
    m_caughtUpFrame = Time::frameCount;
    compact();
    if (m_bodiesUnsorted)
        sortBodies();
    followParents();
    const bool rehome = m_seenHierarchy != SceneObject::hierarchyVersion();
    m_seenHierarchy = SceneObject::hierarchyVersion();
    for (Shape* s : m_shapes) {
        if (!s->m_fixture) {
            queueShape(*s); // geometry that was not valid may be now
            continue;
        }
        if (s->object().layer != s->m_seenLayer)
            s->applyFilter();
        // Nothing on the way up to the root was written since the last look: the shape is where
        // it was (the common case for everything but animated parts).
        const std::uint64_t chain = s->transform().chainVersion();
        if (!rehome && chain == s->m_seenChain)
            continue;
        s->m_seenChain = chain;
        if (s->m_ownBody) {
            // Standing alone. A body that appears above it adopts it (Body::adoptShapesBelow),
            // and a move of its own object is reported by its observer; only a new parent (a
            // body may be above it now) or a move through a parent is looked for here.
            if (rehome)
                queueShape(*s);
            else if (s->object().parent() || !s->m_observing) {
                s->followObject();
                s->refreshGeometry(false);
            }
        } else if (&s->object() != &s->m_home->object()) {
            bool below = false;
            for (const SceneObject* o = s->object().parent(); o && !below; o = o->parent())
                below = o == &s->m_home->object();
            if (below)
                s->refreshGeometry(false); // a limb moved or animated under its body
            else
                queueShape(*s); // moved under another parent
        }
    }
    flush();
}

void PhysicsWorld::prepareQuery() {
    if (m_caughtUpFrame != Time::frameCount)
        catchUp();
    else
        flush();
}

// --- the step ------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float dt) {
    if (!(dt > 0.0f))
        return;
    catchUp();
    for (Body* b : m_bodies)
        b->m_awakeBeforeStep = b->m_body && b->m_body->IsAwake();
    m_stepping = true;
    m_world->Step(dt, kVelocityIterations, kPositionIterations);
    m_stepping = false;
    recordStays();
    writeBack();
    followParents(); // limb bodies under a body that moved go with it before anyone looks
    flush();
    dispatch();
}

void PhysicsWorld::writeBack() {
    // Parents first (sorted by depth), so a child's world pose is written over its moved parent.
    for (Body* b : m_bodies) {
        if (!b->m_body || b->m_type == BodyType::staticBody)
            continue;
        // A body that fell asleep in this step still made its last small move in it: write that
        // too, or the object stays behind and the next catch-up puts the body back and wakes it.
        if (!b->m_body->IsAwake() && !b->m_awakeBeforeStep)
            continue;
        if (b->m_type == BodyType::kinematic && b->m_body->GetLinearVelocity().LengthSquared() == 0.0f &&
            b->m_body->GetAngularVelocity() == 0.0f)
            continue;
        b->pushPose();
    }
}

void PhysicsWorld::fillPoints(b2Contact& contact, ContactRecord& record) {
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    record.pointCount = contact.GetManifold()->pointCount;
    for (int i = 0; i < record.pointCount; ++i)
        record.points[static_cast<std::size_t>(i)] = fromB2(manifold.points[i]);
    record.normal = fromB2(manifold.normal);
}

void PhysicsWorld::recordBegin(b2Contact& contact) {
    if (!m_stepping)
        return; // contacts end and begin outside a step only as bodies leave: nothing to tell
    const b2Fixture* fa = contact.GetFixtureA();
    const b2Fixture* fb = contact.GetFixtureB();
    ContactRecord record;
    record.a = shapeOf(fa);
    record.b = shapeOf(fb);
    if (fa->IsSensor() || fb->IsSensor()) {
        record.kind = ContactKind::triggerEnter;
    } else {
        record.kind = ContactKind::collisionEnter;
        fillPoints(contact, record);
    }
    m_records.push_back(record);
}

void PhysicsWorld::recordStays() {
    for (b2Contact* c = m_world->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() ||
            c->GetFixtureB()->IsSensor())
            continue;
        Shape* a = shapeOf(c->GetFixtureA());
        Shape* b = shapeOf(c->GetFixtureB());
        // Every step touches many pairs (each figure on the ground, in a crowd): one that no
        // behaviour on either side hears costs no record, no points and no delivery.
        if (!hears(a, Behaviour::kOnCollisionStay) && !hears(b, Behaviour::kOnCollisionStay))
            continue;
        ContactRecord record;
        record.a = a;
        record.b = b;
        record.kind = ContactKind::collisionStay;
        fillPoints(*c, record);
        m_records.push_back(record);
    }
}

// --- dispatch ------------------------------------------------------------------------------

void PhysicsWorld::dispatch() {
    dispatchLate();
    // Nothing records while dispatching (no step runs), so the records stay put.
    FrameTrace::note(FrameEvent::contact, static_cast<std::uint32_t>(m_records.size()));
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        deliverSide(m_records[i], true);
        deliverSide(m_records[i], false);
    }
    m_records.clear();
}

Behaviour::Hook PhysicsWorld::hookFor(ContactKind kind) {
    switch (kind) {
    case ContactKind::triggerEnter:
        return Behaviour::kOnTriggerEnter;
    case ContactKind::collisionEnter:
        return Behaviour::kOnCollisionEnter;
    case ContactKind::collisionStay:
        break;
    }
    return Behaviour::kOnCollisionStay;
}

void PhysicsWorld::deliverSide(const ContactRecord& record, bool sideA) {
    Shape* own = sideA ? record.a.get() : record.b.get();
    Shape* other = sideA ? record.b.get() : record.a.get();
    if (!live(own) || !live(other))
        return;
    const Collision c =
        collisionFor(*own, *other, record.pointCount, record.points, sideA ? -record.normal : record.normal);

    SceneObject* targets[2] = {&own->object(), nullptr};
    if (own->m_home && &own->m_home->object() != &own->object())
        targets[1] = &own->m_home->object();
    for (SceneObject* target : targets) {
        if (!target)
            continue;
        // Index loop: a callback may add behaviours, or switch this object or the other off.
        for (std::size_t i = 0; i < target->behaviours().size(); ++i) {
            if (!target->activeInHierarchy() || !live(own) || !live(other))
                return;
            Behaviour& receiver = *target->behaviours()[i];
            if (!receiver.isActiveAndEnabled() || !receiver.uses(hookFor(record.kind)))
                continue;
            if (!receiver.hasStarted()) {
                // Its start runs after the physics phase: the enter waits one step, a stay is
                // simply the next step's.
                if (record.kind != ContactKind::collisionStay && !dynamic_cast<Shape*>(&receiver) &&
                    !dynamic_cast<Body*>(&receiver))
                    m_late.push_back({&receiver, own, other, record.kind, c.pointCount, c.points, c.normal});
                continue;
            }
            deliver(receiver, record.kind, c);
        }
    }
}

void PhysicsWorld::dispatchLate() {
    if (m_late.empty())
        return;
    m_lateScratch.swap(m_late);
    for (const LateContact& late : m_lateScratch) {
        Behaviour* receiver = late.receiver.get();
        Shape* own = late.own.get();
        Shape* other = late.other.get();
        if (!receiver || !receiver->isActiveAndEnabled() || !live(own) || !live(other))
            continue;
        if (!receiver->hasStarted()) {
            // Starts run once a frame; a frame makes at most this many steps.
            if (late.steps < Engine::kMaxPhysicsStepsPerFrame) {
                m_late.push_back(late);
                ++m_late.back().steps;
            }
            continue;
        }
        deliver(*receiver, late.kind, collisionFor(*own, *other, late.pointCount, late.points, late.normal));
    }
    m_lateScratch.clear();
}

Collision PhysicsWorld::collisionFor(Shape& own, Shape& other, int pointCount,
                                     const std::array<Vec2, 2>& points, Vec2 normal) {
    Collision c;
    c.shape = &other;
    c.object = &other.object();
    c.body = other.m_home;
    c.ownShape = &own;
    c.ownBody = own.m_home;
    c.pointCount = pointCount;
    c.points = points;
    c.normal = normal;
    return c;
}

void PhysicsWorld::deliver(Behaviour& receiver, ContactKind kind, const Collision& collision) {
    switch (kind) {
    case ContactKind::triggerEnter:
        receiver.onTriggerEnter(collision);
        break;
    case ContactKind::collisionEnter:
        receiver.onCollisionEnter(collision);
        break;
    case ContactKind::collisionStay:
        receiver.onCollisionStay(collision);
        break;
    }
}

// --- queries -------------------------------------------------------------------------------

bool PhysicsWorld::prepareRay(Vec2 origin, Vec2& direction, float& distance) const {
    if (!finite(origin) || !finite(direction) || std::isnan(distance)) {
        log::warn("a ray with a value that is not a number was not cast");
        return false;
    }
    const float length = direction.length();
    if (length < 1e-6f || !(distance > 0.0f))
        return false; // no direction or no length: nothing to meet
    direction = direction / length;
    distance = std::min(distance, kMaxRayDistance);
    return true;
}

bool PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, RaycastHit& hit,
                           QueryTriggers triggers) {
    hit = RaycastHit{};
    if (!prepareRay(origin, direction, distance))
        return false;
    prepareQuery();
    RayQuery query(m_world->GetContactManager().m_broadPhase, toB2(origin), toB2(direction), distance, mask,
                   triggers);
    query.closest = &hit;
    if (mayMeet(origin, origin + direction * distance, mask))
        query.run();
    if (m_debugDraw)
        noteRay(origin, query.found ? hit.point : origin + direction * distance, query.found);
    return query.found;
}

void PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                              std::vector<RaycastHit>& hits, QueryTriggers triggers) {
    hits.clear();
    if (!prepareRay(origin, direction, distance))
        return;
    prepareQuery();
    RayQuery query(m_world->GetContactManager().m_broadPhase, toB2(origin), toB2(direction), distance, mask,
                   triggers);
    query.all = &hits;
    if (mayMeet(origin, origin + direction * distance, mask))
        query.run();
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.shape->m_serial < b.shape->m_serial;
    });
    if (m_debugDraw)
        noteRay(origin, origin + direction * distance, !hits.empty());
}

void PhysicsWorld::overlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Shape*>& shapes,
                                 QueryTriggers triggers) {
    shapes.clear();
    if (!finite(center) || !std::isfinite(radius) || radius < 0.0f) {
        log::warn("a circle query with radius {} was not made", radius);
        return;
    }
    if (radius == 0.0f)
        return;
    prepareQuery();
    CircleQuery query(toB2(center), radius, mask, triggers, shapes);
    b2AABB box;
    box.lowerBound = toB2(center - Vec2{radius, radius});
    box.upperBound = toB2(center + Vec2{radius, radius});
    m_world->QueryAABB(&query, box);
    std::sort(shapes.begin(), shapes.end(),
              [](const Shape* a, const Shape* b) { return a->m_serial < b->m_serial; });
    shapes.erase(std::unique(shapes.begin(), shapes.end()), shapes.end());
}

// --- debug drawing -------------------------------------------------------------------------

void PhysicsWorld::setDebugDraw(bool on) {
    m_debugDraw = on;
    if (on)
        m_rays.reserve(256);
    else
        m_rays.clear();
}

void PhysicsWorld::noteRay(Vec2 from, Vec2 to, bool hit) {
    if (m_rays.size() >= kMaxDebugRays)
        return;
    m_rays.push_back({from, to, hit ? Color{1.0f, 0.3f, 0.3f} : Color{1.0f, 0.9f, 0.2f}});
}

void PhysicsWorld::collectDebugLines(std::vector<DebugLine>& out) {
    if (!m_debugDraw)
        return;
    flush();
    m_drawer->out = &out;
    m_world->DebugDraw();
    m_drawer->out = nullptr;
    out.insert(out.end(), m_rays.begin(), m_rays.end());
    m_rays.clear();
}

} // namespace platform

// Box2D times each step's phases and every island's solve with gettimeofday, for a profile
// (b2World::GetProfile) nothing here reads: 5-10 % of a frame's simulation. The shared library
// calls its timer through the dynamic symbol table, so these definitions stand in for its own,
// and the profile reads zero.
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
