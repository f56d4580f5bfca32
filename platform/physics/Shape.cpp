#include "platform/physics/Shape.h"

#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Convert.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace platform {

using detail::finite;
using detail::fromB2;
using detail::toB2;

namespace {

// A frame that moved less than this keeps its fixture as it is.
constexpr float kFrameTolerance = 1e-5f;
// Smaller shapes fall below Box2D's welding distance; smaller areas break its centroid.
constexpr float kMinRadius = 0.001f;
constexpr float kMinArea = 1e-5f;

std::uint64_t g_nextShapeSerial = 1;

const char* kindName(ShapeKind kind) {
    switch (kind) {
    case ShapeKind::box:
        return "box";
    case ShapeKind::circle:
        return "circle";
    case ShapeKind::polygon:
        return "polygon";
    }
    return "shape";
}

bool nearVec(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) <= kFrameTolerance && std::fabs(a.y - b.y) <= kFrameTolerance;
}

/// Box2D welds points closer than half its linear slop and needs three that are not in a line;
/// it aborts otherwise, so the points are checked here first.
bool convexHullIsSound(const b2Vec2* points, int count) {
    const float weld = 0.5f * b2_linearSlop;
    b2Vec2 unique[Shape::kMaxPolygonPoints];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        bool close = false;
        for (int j = 0; j < n && !close; ++j)
            close = b2DistanceSquared(points[i], unique[j]) < weld * weld;
        if (!close)
            unique[n++] = points[i];
    }
    if (n < 3)
        return false;
    float largest = 0.0f;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k)
                largest = std::max(largest, std::fabs(b2Cross(unique[j] - unique[i], unique[k] - unique[i])));
    return 0.5f * largest > kMinArea;
}

} // namespace

/// The geometry of a shape in its body's frame, ready for a fixture.
struct Shape::Geometry {
    b2CircleShape circle;
    b2PolygonShape polygon;
    bool isCircle = false;
    const b2Shape* shape() const {
        return isCircle ? static_cast<const b2Shape*>(&circle) : static_cast<const b2Shape*>(&polygon);
    }
};

Shape::Shape(ShapeKind kind) : m_kind(kind), m_serial(g_nextShapeSerial++) {}

Shape::~Shape() {
    if (m_world) {
        detach();
        m_world->removeShape(*this);
    }
}

BoxShape::BoxShape(Vec2 size, Vec2 offset) : Shape(ShapeKind::box) {
    m_size = size;
    m_offset = offset;
}

void BoxShape::setSize(Vec2 size) {
    m_size = size;
    geometryChanged();
}

CircleShape::CircleShape(float radius, Vec2 offset) : Shape(ShapeKind::circle) {
    m_radius = radius;
    m_offset = offset;
}

void CircleShape::setRadius(float radius) {
    m_radius = radius;
    geometryChanged();
}

PolygonShape::PolygonShape(std::span<const Vec2> points, Vec2 offset) : Shape(ShapeKind::polygon) {
    m_offset = offset;
    setPoints(points);
}

void PolygonShape::setPoints(std::span<const Vec2> points) {
    // More than the limit is remembered as such, so the shape reports it and stays out.
    m_pointCount = static_cast<int>(points.size());
    std::copy_n(points.begin(), std::min<std::size_t>(points.size(), kMaxPolygonPoints), m_points.begin());
    geometryChanged();
}

void Shape::onEnable() {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) {
        log::warn("no physics world: the {} shape on \"{}\" stays out of physics", kindName(m_kind),
                  object().name);
        return;
    }
    m_world = world;
    world->addShape(*this);
}

void Shape::onDisable() {
    if (!m_world)
        return;
    detach();
    m_world->removeShape(*this);
    m_world = nullptr;
}

void Shape::transformChanged(SceneObject&) {
    // Only a shape standing alone watches its object; one on a body is followed by the body.
    if (m_world)
        m_world->queueShape(*this);
}

void Shape::geometryChanged() {
    m_invalidLogged = false;
    if (!m_world || !isActiveAndEnabled())
        return;
    detach(); // rebuilt from scratch at the next flush
    m_world->queueShape(*this);
}

void Shape::setTrigger(bool trigger) {
    if (m_trigger == trigger)
        return;
    m_trigger = trigger;
    geometryChanged(); // a new fixture: its contacts start over as the new kind
}

void Shape::setOffset(Vec2 offset) {
    m_offset = offset;
    geometryChanged();
}

bool Shape::acceptable(const char* what, float value) const {
    if (finite(value) && value >= 0.0f)
        return true;
    log::warn("{} {} for the shape on \"{}\" must be 0 or more: ignored", what, value, object().name);
    return false;
}

void Shape::setDensity(float density) {
    if (!acceptable("density", density))
        return;
    m_density = density;
    if (m_fixture && !m_trigger) {
        m_fixture->SetDensity(density);
        bodyChanged(false);
    }
}

void Shape::setFriction(float friction) {
    if (!acceptable("friction", friction))
        return;
    m_friction = friction;
    if (m_fixture)
        m_fixture->SetFriction(friction);
}

void Shape::setBounciness(float bounciness) {
    if (!acceptable("bounciness", bounciness))
        return;
    m_bounciness = bounciness;
    if (m_fixture)
        m_fixture->SetRestitution(bounciness);
}

void Shape::setBounceThreshold(float metresPerSecond) {
    if (!acceptable("bounce threshold", metresPerSecond))
        return;
    m_bounceThreshold = metresPerSecond;
    if (m_fixture)
        m_fixture->SetRestitutionThreshold(metresPerSecond);
}

bool Shape::overlapsPoint(Vec2 worldPoint) const {
    if (m_world)
        m_world->flush();
    return m_fixture && finite(worldPoint) && m_fixture->TestPoint(toB2(worldPoint));
}

b2Body* Shape::homeBody() const {
    return m_home ? m_home->m_body : m_ownBody;
}

void Shape::destroyOwnBody() {
    if (m_ownBody) {
        m_world->box2d().DestroyBody(m_ownBody);
        m_ownBody = nullptr;
    }
}

void Shape::detach() {
    if (m_fixture) {
        homeBody()->DestroyFixture(m_fixture);
        m_fixture = nullptr;
        m_world->unlistShape(*this);
    }
    if (m_home) {
        std::erase(m_home->m_shapes, this);
        m_home->m_massDirty = true;
        m_world->queueBody(*m_home);
        m_home = nullptr;
    }
    destroyOwnBody();
    if (m_observing) {
        if (object().transformObserver == this)
            object().transformObserver = nullptr;
        m_observing = false;
    }
}

void Shape::attach() {
    Body* target = nullptr;
    for (SceneObject* o = &object(); o && !target; o = o->parent())
        if (Body* b = o->getBehaviour<Body>(); b && b->m_body)
            target = b;

    if (m_fixture && target == m_home) {
        // Same place as before: a standing-alone shape follows its object, any shape its frame.
        if (m_ownBody)
            followObject();
        refreshGeometry(false);
        return;
    }
    detach();
    m_home = target;
    if (target)
        target->m_shapes.push_back(this);
    else
        standAlone();
    refreshGeometry(true);
}

void Shape::standAlone() {
    const Transform& tf = transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(tf.position().xy());
    def.angle = detail::angleOf(tf.rotation());
    if (!def.position.IsValid() || !std::isfinite(def.angle)) {
        def.position.SetZero();
        def.angle = 0.0f;
    }
    m_ownBody = m_world->box2d().CreateBody(&def);
    if (!object().transformObserver) {
        object().transformObserver = this;
        m_observing = true;
    }
}

void Shape::followObject() {
    const Transform& tf = transform();
    const Vec2 p = tf.position().xy();
    const float angle = angleOf(tf.rotation());
    const bool moved = !nearVec(p, fromB2(m_ownBody->GetPosition())) ||
                       std::fabs(detail::wrapRadians(angle - m_ownBody->GetAngle())) > kFrameTolerance;
    if (moved && finite(p) && finite(angle))
        m_ownBody->SetTransform(toB2(p), angle);
}

bool Shape::computeFrame(Frame& out) const {
    // The chain of local poses from the body's object down to this shape's object, projected
    // onto the plane: exact for turns about z and the 180 degree turn about y the game uses, and
    // much cheaper than world poses, which matters as every limb shape is checked every step.
    auto compose = [](const Frame& a, const Frame& b) {
        return Frame{a.ex * b.ex.x + a.ey * b.ex.y, a.ex * b.ey.x + a.ey * b.ey.y,
                     a.t + a.ex * b.t.x + a.ey * b.t.y};
    };
    const SceneObject* top = m_home ? &m_home->object() : &object();
    Frame chain;
    for (const SceneObject* o = &object(); o != top; o = o->parent()) {
        if (!o)
            return false; // no longer below its body
        const Transform& tf = o->transform();
        const Quat q = tf.localRotation();
        const Vec3 s = tf.localScale();
        const Frame local{Vec2{1.0f - 2.0f * (q.y * q.y + q.z * q.z), 2.0f * (q.x * q.y + q.z * q.w)} * s.x,
                          Vec2{2.0f * (q.x * q.y - q.z * q.w), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)} * s.y,
                          tf.localPosition().xy()};
        chain = compose(local, chain);
    }
    // Then the top object's own scale and mirroring; its turn about z is the Box2D body's.
    Frame top2d;
    if (m_home) {
        top2d.ex = m_home->m_frameX;
        top2d.ey = m_home->m_frameY;
    } else {
        const Transform& tf = transform();
        const Quat q = tf.rotation();
        detail::frameAxes(q, tf.lossyScale(), angleOf(q), top2d.ex, top2d.ey);
    }
    out = compose(top2d, chain);
    return finite(out.ex) && finite(out.ey) && finite(out.t);
}

float Shape::angleOf(Quat q) const {
    const auto same = [](Quat a, Quat b) {
        return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
               std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
               std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z) &&
               std::bit_cast<std::uint32_t>(a.w) == std::bit_cast<std::uint32_t>(b.w);
    };
    // Bit for bit, so the kept angle is exactly what working it out again would give.
    if (!m_angleKnown || !same(q, m_angleRotation)) {
        m_angleRotation = q;
        m_angle = detail::angleOf(q);
        m_angleKnown = true;
    }
    return m_angle;
}

bool Shape::refreshGeometry(bool force) {
    if (!homeBody())
        return false;
    Frame frame;
    const bool frameOk = computeFrame(frame);
    if (!force && m_fixture && frameOk && nearVec(frame.ex, m_frame.ex) && nearVec(frame.ey, m_frame.ey) &&
        nearVec(frame.t, m_frame.t))
        return true; // nothing moved: the common case, every step for every limb

    Geometry g;
    if (const char* problem = frameOk ? build(frame, g) : "its object has no valid transform") {
        leaveOut(problem);
        return false;
    }
    m_frame = frame;
    if (m_fixture && editInPlace(g))
        return true;
    createFixture(g);
    return true;
}

const char* Shape::build(const Frame& frame, Geometry& g) {
    auto place = [&frame](Vec2 local) { return toB2(frame.t + frame.ex * local.x + frame.ey * local.y); };
    if (m_kind == ShapeKind::circle) {
        g.isCircle = true;
        g.circle.m_p = place(m_offset);
        g.circle.m_radius = m_radius * std::max(frame.ex.length(), frame.ey.length());
        return g.circle.m_radius >= kMinRadius && std::isfinite(g.circle.m_radius)
                   ? nullptr
                   : "its radius is too small";
    }
    b2Vec2 points[kMaxPolygonPoints];
    int count = 0;
    if (m_kind == ShapeKind::box) {
        const Vec2 h = m_size * 0.5f;
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
            points[count++] = place(m_offset + corner);
    } else if (m_pointCount < 3 || m_pointCount > kMaxPolygonPoints) {
        return "a polygon needs 3 to 8 points";
    } else {
        for (int i = 0; i < m_pointCount; ++i)
            points[count++] = place(m_offset + m_points[static_cast<std::size_t>(i)]);
    }
    if (!convexHullIsSound(points, count))
        return m_kind == ShapeKind::box ? "its size is too small" : "its points enclose no area";
    g.polygon.Set(points, count);
    if (m_kind == ShapeKind::polygon && g.polygon.m_count != count && !m_invalidLogged) {
        log::warn("the polygon on \"{}\" is not convex: its convex hull is used", object().name);
        m_invalidLogged = true;
    }
    return nullptr;
}

void Shape::leaveOut(const char* problem) {
    if (!m_invalidLogged)
        log::warn("the {} shape on \"{}\" is left out of physics: {}", kindName(m_kind), object().name,
                  problem);
    m_invalidLogged = true;
    if (m_fixture) {
        homeBody()->DestroyFixture(m_fixture);
        m_fixture = nullptr;
        m_world->unlistShape(*this);
        bodyChanged(false);
    }
}

bool Shape::editInPlace(const Geometry& g) {
    // Box2D allows editing a fixture's shape in place as long as its vertex count stays; the
    // contacts then carry on instead of ending and beginning again.
    b2Shape* current = m_fixture->GetShape();
    if (g.isCircle) {
        *static_cast<b2CircleShape*>(current) = g.circle;
    } else if (static_cast<b2PolygonShape*>(current)->m_count == g.polygon.m_count) {
        *static_cast<b2PolygonShape*>(current) = g.polygon;
    } else {
        homeBody()->DestroyFixture(m_fixture);
        m_fixture = nullptr;
        m_world->unlistShape(*this);
        return false;
    }
    // The broad-phase boxes must be refitted: a body's once for all its shapes edited in this
    // flush (every edit happens in one), a shape's own body at once.
    if (m_home) {
        m_world->queueRefit(*m_home);
    } else {
        b2Body* own = homeBody();
        own->SetTransform(own->GetPosition(), own->GetAngle());
    }
    bodyChanged(false);
    return true;
}

void Shape::createFixture(const Geometry& g) {
    b2FixtureDef def;
    def.shape = g.shape();
    def.isSensor = m_trigger;
    def.density = m_trigger ? 0.0f : m_density;
    def.friction = m_friction;
    def.restitution = m_bounciness;
    def.restitutionThreshold = m_bounceThreshold;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    m_fixture = homeBody()->CreateFixture(&def);
    m_seenChain = ~std::uint64_t{0};
    applyFilter();
    bodyChanged(true);
}

void Shape::bodyChanged(bool wake) {
    // Its body's mass, centre of mass and inertia follow its shapes at the next flush.
    if (!m_home)
        return;
    m_home->m_massDirty = true;
    m_world->queueBody(*m_home);
    if (wake)
        m_home->wakeUp();
}

void Shape::applyFilter() {
    const int layer = object().layer;
    m_seenLayer = layer;
    m_layer = Layers::isValid(layer) ? layer : Layers::kDefault;
    if (!Layers::isValid(layer))
        log::warn("\"{}\" is on layer {}, which does not exist: it collides as \"Default\"", object().name,
                  layer);
    if (m_fixture) {
        b2Filter filter = m_fixture->GetFilterData();
        filter.categoryBits = static_cast<uint16>(m_layer); // read by the world's contact filter
        m_fixture->SetFilterData(filter);
        m_world->listShape(*this, m_layer);
    }
}

namespace detail {
std::uint64_t nextShapeSerial() {
    return g_nextShapeSerial++;
}
} // namespace detail

} // namespace platform
