/*
 * Keeps a Box2D body and its scene object's transform in step. Settings live in members that
 * outlast the Box2D body: enterWorld builds a b2Body from them, and the setters then write both
 * copies. Poses travel from the object to Box2D through transformChanged and pullPose, and back
 * through pushPose. Shapes are not attached here: entering and leaving put them in the world's
 * queue, and applyMass must run again once the set of solid shapes has changed. The functions that
 * use m_body or m_world without a test rely on the caller having checked that the body is in the
 * world.
 */
#include "platform/physics/Body.h"

#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"
#include "platform/physics/detail/Convert.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace platform {

using detail::finite;
using detail::fromB2;
using detail::toB2;

namespace {

// Poses closer than this are the same: the write-back and the transform tree round differently.
constexpr float kPoseTolerance = 1e-5f;

// Shared by the constructor and renewPhysicsSerials. It just counts up, so a body numbered later
// has the higher serial.
std::uint64_t g_nextBodySerial = 1;

b2BodyType toB2(BodyType type) {
    switch (type) {
    case BodyType::dynamic:
        return b2_dynamicBody;
    case BodyType::kinematic:
        return b2_kinematicBody;
    case BodyType::staticBody:
        return b2_staticBody;
    }
    // Reached when the value matches no enumerator, as after a bad cast; such a body counts as
    // dynamic.
    return b2_dynamicBody;
}

// The number of parents above the object: 0 for a root, 2 for a grandchild.
int depthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* p = object.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

// Bit for bit, so a cached result is exactly what working it out again would give (0 and -0,
// or two NaNs, are not the same input here).
bool sameBits(Quat a, Quat b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z) &&
           std::bit_cast<std::uint32_t>(a.w) == std::bit_cast<std::uint32_t>(b.w);
}

bool sameBits(Vec3 a, Vec3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

// Compares each axis by itself, not the distance. A NaN on either side fails the test, so it
// counts as a difference.
bool near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) <= kPoseTolerance && std::fabs(a.y - b.y) <= kPoseTolerance;
}

/// What renewPhysicsSerials sorts, kept between calls: renewing a tree in play allocates nothing
/// once these have grown. Room for a tree of many parts from the start, made when the first body
/// is (while a scene is built): the first renewal comes mid-frame.
struct SerialScratch {
    static constexpr std::size_t kTreeParts = 64;
    std::vector<Body*> bodies;
    std::vector<Shape*> shapes;
    SerialScratch() {
        bodies.reserve(kTreeParts);
        shapes.reserve(kTreeParts);
    }
};

// One scratch for the whole program: what a caller leaves in it lasts until the next renewal
// clears it.
SerialScratch& serialScratch() {
    static SerialScratch scratch;
    return scratch;
}

} // namespace

// The serialScratch call is made for its side effect, the first construction of the static; its
// result is not needed.
Body::Body(BodyType type) : m_type(type), m_serial(g_nextBodySerial++) {
    m_shapes.reserve(8);
    serialScratch();
}

// Leaving uses object() and the world, so both must still exist when a body is destroyed while
// simulated.
Body::~Body() {
    if (m_body)
        leaveWorld();
}

// Without a world m_body stays null: setters then only store their values, and nothing here tries
// again until the next enable.
void Body::onEnable() {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) {
        log::warn("no physics world: the body on \"{}\" stays out of physics", object().name);
        return;
    }
    enterWorld(*world);
}

void Body::onDisable() {
    if (m_body)
        leaveWorld();
}

// Expects m_body to be null, as it is overwritten. The members that describe the pose and the
// frame are filled before addBody hands this body to the world, and shapes are looked for last,
// when m_world and m_body are both set.
void Body::enterWorld(PhysicsWorld& world) {
    m_world = &world;
    const Transform& tf = transform();
    b2BodyDef def;
    def.type = toB2(m_type);
    def.position = toB2(tf.position().xy());
    def.angle = detail::angleOf(tf.rotation());
    def.linearVelocity = toB2(m_velocity);
    def.angularVelocity = m_angularVelocity * kDegToRad;
    def.linearDamping = m_linearDamping;
    def.angularDamping = m_angularDamping;
    def.gravityScale = m_gravityScale;
    def.fixedRotation = m_fixedRotation;
    def.bullet = m_bullet;
    def.allowSleep = !m_neverSleep;
    // Stored as the address of a Body. The class has two bases, so the pointer must be cast back
    // to Body* and not straight to one of them.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    // One bad part resets both position and angle. The transform itself is left as it is, so a
    // later valid change to it moves the body there through pullPose.
    if (!def.position.IsValid() || !std::isfinite(def.angle)) {
        log::warn("the object \"{}\" has no valid position: its body starts at the origin", object().name);
        def.position.SetZero();
        def.angle = 0.0f;
    }
    m_body = world.box2d().CreateBody(&def);
    m_depth = depthOf(object());
    // Back to the starting value, so a chain version kept from an earlier stay in the world does
    // not pass for one already caught up.
    m_seenChain = ~std::uint64_t{0};
    // Records the frame the body enters with, so frameChanged stays false until rotation or scale
    // really differs from it.
    detail::frameAxes(tf, m_frameX, m_frameY);
    m_frameRotation = tf.rotation();
    m_frameScale = tf.lossyScale();
    m_frameKnown = true;
    world.addBody(*this);
    applyMass(); // a point mass until its shapes join at the next flush
    object().transformObserver = this;
    adoptShapesBelow();
}

// Needs m_body and m_world set. The order matters: shapes let go of their fixtures before
// DestroyBody frees them, and m_world is cleared last because the steps before it go through it.
void Body::leaveWorld() {
    if (object().transformObserver == this)
        object().transformObserver = nullptr;
    // Box2D frees the fixtures with the body: the shapes forget theirs first and wait to join
    // whatever body is above them, unless they are leaving too (a whole object switched off).
    for (Shape* s : m_shapes) {
        s->m_fixture = nullptr;
        m_world->unlistShape(*s);
        s->m_home = nullptr;
        if (s->isActiveAndEnabled() && s->m_world == m_world)
            m_world->queueShape(*s);
    }
    m_shapes.clear();
    m_world->box2d().DestroyBody(m_body); // hinges on it say goodbye through the listener
    m_body = nullptr;
    m_world->removeBody(*this);
    m_world = nullptr;
    // enterWorld starts from these two members, so without the reset the body would come back with
    // the velocity last given to setVelocity. Mass, damping and the other settings stay for the
    // next entry.
    m_velocity = {};
    m_angularVelocity = 0.0f;
}

// Walks down from the object and queues the shapes it finds. The lambda receives itself as `self`
// because a lambda has no name to call itself by.
void Body::adoptShapesBelow() {
    // Shapes already active under this object may belong to it now rather than to a body above.
    auto visit = [this](auto& self, SceneObject& o) -> void {
        // Only a body that is in the world stops the walk; one that is switched off is passed
        // through, and the shapes below it are queued too.
        if (&o != &object())
            if (const Body* other = o.getBehaviour<Body>(); other && other->m_body)
                return; // that body keeps its own shapes
        for (const auto& b : o.behaviours())
            if (auto* s = dynamic_cast<Shape*>(b.get()); s && s->isActiveAndEnabled() && s->m_home != this)
                m_world->queueShape(*s);
        for (const auto& c : o.children())
            if (c->activeInHierarchy())
                self(self, *c);
    };
    visit(visit, object());
}

// The early return matters: setting the same type again must not cost the body its contacts.
void Body::setType(BodyType type) {
    if (m_type == type)
        return;
    m_type = type;
    if (!m_body)
        return;
    // Box2D drops the body's contacts here: touching shapes enter again at the next step.
    m_body->SetType(toB2(type));
    // SetType makes Box2D work the mass out again from the shapes' density, which would lose a
    // mass given to setMass.
    applyMass();
}

// While simulated, the answer comes from Box2D, since forces and contacts change it there;
// m_velocity holds just the last value set.
Vec2 Body::velocity() const {
    return m_body ? fromB2(m_body->GetLinearVelocity()) : m_velocity;
}

void Body::setVelocity(Vec2 velocity) {
    if (!finite(velocity)) {
        log::warn("velocity of the body on \"{}\" is not a number: ignored", object().name);
        return;
    }
    m_velocity = velocity;
    if (m_body)
        m_body->SetLinearVelocity(toB2(velocity));
}

float Body::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * kRadToDeg : m_angularVelocity;
}

// Box2D works in radians: 90 degrees per second is handed over as about 1.571.
void Body::setAngularVelocity(float degreesPerSecond) {
    if (!finite(degreesPerSecond)) {
        log::warn("spin of the body on \"{}\" is not a number: ignored", object().name);
        return;
    }
    m_angularVelocity = degreesPerSecond;
    if (m_body)
        m_body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// Zero and negative scales are accepted: 0 lets the body float, and -1 makes it fall upwards.
void Body::setGravityScale(float scale) {
    if (!finite(scale)) {
        log::warn("gravity scale of the body on \"{}\" is not a number: ignored", object().name);
        return;
    }
    m_gravityScale = scale;
    if (m_body) {
        m_body->SetGravityScale(scale);
        if (m_type == BodyType::dynamic)
            m_body->SetAwake(true); // a sleeping body would not notice gravity coming back
    }
}

// With automatic mass this is the sum applyMass last read, so it lags behind a shape change until
// applyMass runs again.
float Body::mass() const {
    return m_mass;
}

// Setting a mass also ends automatic mass; otherwise the next applyMass would replace it with the
// shapes' sum.
void Body::setMass(float kilograms) {
    if (!finite(kilograms) || kilograms <= 0.0f) {
        log::warn("mass {} for the body on \"{}\" must be above 0: ignored", kilograms, object().name);
        return;
    }
    m_mass = kilograms;
    m_autoMass = false;
    applyMass();
}

void Body::setUseAutoMass(bool automatic) {
    m_autoMass = automatic;
    applyMass();
}

// Puts the wanted mass on the Box2D body. It starts with ResetMassData so that scaling begins from
// the shapes and not from what an earlier call set. Bodies that are not dynamic have no mass in
// Box2D, so for them only the dirty mark is cleared.
void Body::applyMass() {
    m_massDirty = false;
    if (!m_body || m_body->GetType() != b2_dynamicBody)
        return;
    m_body->ResetMassData(); // from the solid shapes: centre of mass and inertia
    if (m_autoMass) {
        // With no solid shape there is no sum to take, and m_mass keeps its former value rather
        // than becoming 0.
        if (m_body->GetMass() > 0.0f)
            m_mass = m_body->GetMass();
        return;
    }
    b2MassData data;
    m_body->GetMassData(&data);
    // Uses the new mass, not data.mass, because SetMassData multiplies by the mass it is given
    // when it moves the inertia from the body's origin to the centre.
    const float centerTerm = m_mass * b2Dot(data.center, data.center);
    if (data.mass > 0.0f) {
        // Keep the shapes' distribution, scaled to the set mass. Box2D subtracts centerTerm
        // again; the nudge keeps the inertia about the centre above 0 after that rounding.
        const float aboutCenter = data.I - data.mass * b2Dot(data.center, data.center);
        data.I = std::max(aboutCenter * (m_mass / data.mass) + centerTerm,
                          std::nextafter(centerTerm, std::numeric_limits<float>::infinity()));
    } else {
        data.center.SetZero();
        data.I = 0.0f; // no solid shape: a point mass that does not turn
    }
    data.mass = m_mass;
    m_body->SetMassData(&data);
}

// A refused value changes neither copy, so the member and Box2D stay equal.
void Body::setLinearDamping(float damping) {
    if (!finite(damping) || damping < 0.0f) {
        log::warn("damping {} for the body on \"{}\" must be 0 or more: ignored", damping, object().name);
        return;
    }
    m_linearDamping = damping;
    if (m_body)
        m_body->SetLinearDamping(damping);
}

void Body::setAngularDamping(float damping) {
    if (!finite(damping) || damping < 0.0f) {
        log::warn("damping {} for the body on \"{}\" must be 0 or more: ignored", damping, object().name);
        return;
    }
    m_angularDamping = damping;
    if (m_body)
        m_body->SetAngularDamping(damping);
}

void Body::setFixedRotation(bool fixed) {
    m_fixedRotation = fixed;
    if (m_body) {
        m_body->SetFixedRotation(fixed);
        // SetFixedRotation also recomputes the mass from density, so a set mass has to be put
        // back.
        applyMass();
    }
}

void Body::setNeverSleep(bool never) {
    m_neverSleep = never;
    if (m_body)
        m_body->SetSleepingAllowed(!never);
}

void Body::setBullet(bool bullet) {
    m_bullet = bullet;
    if (m_body)
        m_body->SetBullet(bullet);
}

// This is the body's origin, which is where its object is, and not its centre of mass.
Vec2 Body::position() const {
    if (m_body)
        return fromB2(m_body->GetPosition());
    return object().transform().position().xy();
}

// Writes both sides itself, so neither pullPose nor pushPose has to carry the change over. The
// object keeps its z, and Box2D keeps its unwrapped angle.
void Body::setPosition(Vec2 position) {
    if (!finite(position)) {
        log::warn("position of the body on \"{}\" is not a number: ignored", object().name);
        return;
    }
    Transform& tf = object().transform();
    tf.setWorldPoseSilently({position.x, position.y, tf.position().z}, tf.rotation());
    if (!m_body)
        return;
    m_body->SetTransform(toB2(position), m_body->GetAngle());
    if (m_type != BodyType::staticBody)
        m_body->SetAwake(true);
}

// While simulated the angle is not wrapped: after a turn and a quarter it reads 450, not 90.
float Body::rotation() const {
    if (m_body)
        return m_body->GetAngle() * kRadToDeg;
    return detail::angleOf(object().transform().rotation()) * kRadToDeg;
}

// Turns the object by the difference about the world's z axis, which keeps its tilt about the
// other axes. From 30 to 90 degrees, a turn of 60 is placed in front of q. Box2D gets the full
// value, so 450 stays 450 there.
void Body::setRotation(float degrees) {
    if (!finite(degrees)) {
        log::warn("rotation of the body on \"{}\" is not a number: ignored", object().name);
        return;
    }
    Transform& tf = object().transform();
    const Quat q = tf.rotation();
    const float turn = degrees - detail::angleOf(q) * kRadToDeg;
    tf.setWorldPoseSilently(tf.position(), Quat::angleAxis(turn, {0, 0, 1}) * q);
    if (!m_body)
        return;
    m_body->SetTransform(m_body->GetPosition(), degrees * kDegToRad);
    if (m_type != BodyType::staticBody)
        m_body->SetAwake(true);
}

Vec2 Body::worldCenterOfMass() const {
    return m_body ? fromB2(m_body->GetWorldCenter()) : position();
}

// Box2D applies forces, impulses and torques to dynamic bodies alone; the last argument, here and
// in the calls below, wakes a sleeping one.
void Body::addForce(Vec2 force) {
    if (!finite(force)) {
        log::warn("force on the body on \"{}\" is not a number: ignored", object().name);
        return;
    }
    if (m_body)
        m_body->ApplyForceToCenter(toB2(force), true);
}

// Away from the centre of mass the force also turns the body: 10 N upwards at a point 2 m to the
// right of the centre gives a torque of 20 N·m.
void Body::addForceAtPosition(Vec2 force, Vec2 worldPoint) {
    if (!finite(force) || !finite(worldPoint)) {
        log::warn("force on the body on \"{}\" is not a number: ignored", object().name);
        return;
    }
    if (m_body)
        m_body->ApplyForce(toB2(force), toB2(worldPoint), true);
}

// The velocity changes by impulse over mass: 6 N·s on a 3 kg body adds 2 m/s.
void Body::addImpulse(Vec2 impulse) {
    if (!finite(impulse)) {
        log::warn("impulse on the body on \"{}\" is not a number: ignored", object().name);
        return;
    }
    if (m_body)
        m_body->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

void Body::addImpulseAtPosition(Vec2 impulse, Vec2 worldPoint) {
    if (!finite(impulse) || !finite(worldPoint)) {
        log::warn("impulse on the body on \"{}\" is not a number: ignored", object().name);
        return;
    }
    if (m_body)
        m_body->ApplyLinearImpulse(toB2(impulse), toB2(worldPoint), true);
}

// Has no effect on a body with fixed rotation or without solid shapes, since its inverse inertia
// is 0.
void Body::addTorque(float torque) {
    if (!finite(torque)) {
        log::warn("torque on the body on \"{}\" is not a number: ignored", object().name);
        return;
    }
    if (m_body)
        m_body->ApplyTorque(torque, true);
}

bool Body::isAwake() const {
    return m_body && m_body->IsAwake();
}

void Body::wakeUp() {
    if (m_body && m_type != BodyType::staticBody)
        m_body->SetAwake(true);
}

// Brings the body up to date after its object's transform was set: first its place in the
// parents-first order, then its pose, then its frame. A new frame only queues the body, and the
// shapes are dealt with later.
void Body::transformChanged(SceneObject&) {
    if (!m_body)
        return;
    const int depth = depthOf(object());
    if (depth != m_depth) { // moved under another parent
        m_depth = depth;
        m_world->m_bodiesUnsorted = true;
    }
    // Forced, so that even a move below kPoseTolerance, such as 0.000005 m, reaches Box2D.
    pullPose(true);
    if (frameChanged()) {
        m_frameDirty = true;
        m_world->queueBody(*this);
    }
}

// Takes the shortest turn from the present angle: with the body at 370 degrees and the object at
// 20, the difference of -350 wraps to 10 and the body goes to 380.
void Body::pullPose(bool force) {
    const Transform& tf = transform();
    const Vec2 p = tf.position().xy();
    const float current = m_body->GetAngle();
    // Box2D keeps the angle unwrapped; stay on the same turn so its spin history holds.
    const float angle = current + detail::wrapRadians(angleOf(tf.rotation()) - current);
    if (!finite(p) || !finite(angle)) {
        log::warn("the object \"{}\" has no valid position: its body stays where it was", object().name);
        return;
    }
    // Without this test, rounding differences alone would set the pose and wake a sleeping body
    // each time it is asked to follow.
    if (!force && near(p, fromB2(m_body->GetPosition())) && std::fabs(angle - current) <= kPoseTolerance)
        return;
    m_body->SetTransform(toB2(p), angle);
    if (m_type != BodyType::staticBody)
        m_body->SetAwake(true);
}

// Needs m_body. Box2D knows only x, y and the angle, so z and any tilt are taken from the object.
// The silent write matters: a change that came back through transformChanged would set the same
// pose on Box2D and wake the body.
void Body::pushPose() {
    Transform& tf = object().transform();
    const Vec2 p = fromB2(m_body->GetPosition());
    const Quat q = tf.rotation();
    const float turn = detail::wrapRadians(m_body->GetAngle() - detail::angleOf(q));
    // Only a real turn touches the rotation, so an upright or turned object stays exactly so.
    const Quat rotated = std::fabs(turn) < 1e-7f ? q : Quat::angleAxis(turn * kRadToDeg, {0, 0, 1}) * q;
    tf.setWorldPoseSilently({p.x, p.y, tf.position().z}, rotated);
}

// Not a plain question: a new frame is stored as it is reported, so each change gives true once
// and the caller must act on it. A turn about z changes the inputs but not the axes, and gives
// false.
bool Body::frameChanged() {
    const Transform& tf = transform();
    const Quat q = tf.rotation();
    const Vec3 s = tf.lossyScale();
    // The same inputs as last time gave axes near the kept ones (or became them).
    if (m_frameKnown && sameBits(q, m_frameRotation) && sameBits(s, m_frameScale))
        return false;
    // Stored before the axes are compared, so asking again with the same inputs ends at the test
    // above even when the answer was false.
    m_frameRotation = q;
    m_frameScale = s;
    m_frameKnown = true;
    Vec2 x, y;
    detail::frameAxes(q, s, angleOf(q), x, y);
    if (near(x, m_frameX) && near(y, m_frameY))
        return false;
    // Kept axes move only when a change is reported, so slow drift adds up: a scale growing by
    // 0.000004 a call is reported at the third, when it is 0.000012 away.
    m_frameX = x;
    m_frameY = y;
    return true;
}

// Remembers one rotation. In transformChanged, pullPose asks first and frameChanged then finds the
// answer ready. m_angleKnown keeps the first call from matching the default rotation.
float Body::angleOf(Quat q) {
    if (!m_angleKnown || !sameBits(q, m_angleRotation)) {
        m_angleRotation = q;
        m_angle = detail::angleOf(q);
        m_angleKnown = true;
    }
    return m_angle;
}

void renewPhysicsSerials(SceneObject& tree) {
    std::vector<Body*>& bodies = serialScratch().bodies;
    std::vector<Shape*>& shapes = serialScratch().shapes;
    bodies.clear();
    shapes.clear();
    tree.getBehavioursInChildren(bodies, true);
    tree.getBehavioursInChildren(shapes, true);
    // Sorted by the old serials, so the new ones keep that order whatever order the search gave.
    // With 20 next, bodies numbered 4, 9 and 6 become 20, 22 and 21. Shapes are numbered from a
    // counter of their own.
    std::sort(bodies.begin(), bodies.end(),
              [](const Body* a, const Body* b) { return a->m_serial < b->m_serial; });
    std::sort(shapes.begin(), shapes.end(),
              [](const Shape* a, const Shape* b) { return a->m_serial < b->m_serial; });
    for (Body* b : bodies)
        b->m_serial = g_nextBodySerial++;
    for (Shape* sh : shapes)
        sh->m_serial = detail::nextShapeSerial();
}

} // namespace platform
