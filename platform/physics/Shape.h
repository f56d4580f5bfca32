// Contact shapes: box, circle and convex polygon, in their object's local space.
//
// - A shape joins the nearest active body on its object or above it: a character is one body
//   with many limb shapes on child objects, or many limb bodies joined by hinges. A shape with
//   no body above it stands alone as a static shape (ground, walls, pick-up zones).
// - The object's world scale sizes the shape, and a turned object (180 degrees about y) mirrors
//   it. A shape on a child object follows that child when it is moved or animated; the check
//   runs before every physics step.
// - The shape takes part while it is active and enabled (setEnabled switches it off and on).
// - Its object's layer decides what it collides with and which queries see it; a layer change
//   takes effect at the next physics step (or the first query of the next frame).
// - A trigger reports trigger contacts (enter) and pushes nothing; a solid shape reports
//   collision contacts (enter, then stay in every physics step while touching) and has mass.
// Geometry that cannot be simulated (a box or circle of no size, a polygon of fewer than 3 or
// more than 8 points, or of no area) is logged and the shape stays out of the world until fixed;
// a polygon that is not convex is logged and stands in as its convex hull.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"

#include <array>
#include <cstdint>
#include <span>

class b2Body;
class b2Fixture;

namespace platform {

class Body;
class PhysicsWorld;

enum class ShapeKind { box, circle, polygon };

class Shape : public Behaviour, public TransformObserver {
  public:
    static constexpr int kMaxPolygonPoints = 8;

    ~Shape() override;

    ShapeKind kind() const { return m_kind; }
    bool isTrigger() const { return m_trigger; }
    void setTrigger(bool trigger);
    /// Centre of the shape in its object's local space.
    Vec2 offset() const { return m_offset; }
    void setOffset(Vec2 offset);
    /// Kilograms per square metre; gives a body with automatic mass its mass, and every body its
    /// centre of mass and resistance to turning. Triggers weigh nothing.
    float density() const { return m_density; }
    void setDensity(float density);
    float friction() const { return m_friction; }
    void setFriction(float friction);
    float bounciness() const { return m_bounciness; }
    void setBounciness(float bounciness);
    /// Metres per second: a meeting slower than this does not bounce. Of two shapes that meet,
    /// the higher threshold holds.
    float bounceThreshold() const { return m_bounceThreshold; }
    void setBounceThreshold(float metresPerSecond);

    /// The body this shape moves with; null when it stands alone.
    Body* body() const { return m_home; }
    /// In the world now (active, enabled, valid geometry, a physics world exists).
    bool isSimulated() const { return m_fixture != nullptr; }
    /// Whether a world point lies inside the shape.
    bool overlapsPoint(Vec2 worldPoint) const;

    void onEnable() override;
    void onDisable() override;
    void transformChanged(SceneObject& object) override;

  protected:
    explicit Shape(ShapeKind kind);
    /// The geometry changed: the fixture is rebuilt at the next flush.
    void geometryChanged();

    Vec2 m_offset{};
    Vec2 m_size{1, 1};
    float m_radius = 0.5f;
    std::array<Vec2, kMaxPolygonPoints> m_points{};
    int m_pointCount = 0;

  private:
    friend class PhysicsWorld;
    friend void renewPhysicsSerials(SceneObject& tree);
    friend class Body;

    /// Local-to-body mapping of this shape's object: columns ex, ey and translation t.
    struct Frame {
        Vec2 ex{1, 0};
        Vec2 ey{0, 1};
        Vec2 t{};
    };

    /// Finds the body to join and (re)creates the fixture there.
    void attach();
    void detach();
    /// No body above: a static body of its own at the object's pose.
    void standAlone();
    void followObject();
    void destroyOwnBody();
    struct Geometry;

    /// Rebuilds the fixture's geometry for the current frame; false when it is not valid.
    bool refreshGeometry(bool force);
    /// Fills `g` for `frame`; the problem when the shape cannot be simulated, else null.
    const char* build(const Frame& frame, Geometry& g);
    void leaveOut(const char* problem);
    /// A density, friction, bounciness or threshold must be a number, 0 or more; else it is logged.
    bool acceptable(const char* what, float value) const;
    bool editInPlace(const Geometry& g);
    void createFixture(const Geometry& g);
    void bodyChanged(bool wake);
    bool computeFrame(Frame& out) const;
    /// detail::angleOf(q), worked out again only for a rotation other than the last one.
    float angleOf(Quat q) const;
    b2Body* homeBody() const;
    void applyFilter();

    ShapeKind m_kind;
    bool m_trigger = false;
    float m_density = 1.0f;
    float m_friction = 0.4f;
    float m_bounciness = 0.0f;
    float m_bounceThreshold = 1.0f;

    PhysicsWorld* m_world = nullptr;
    Body* m_home = nullptr;
    b2Body* m_ownBody = nullptr; // a static body of its own when no body is above it
    b2Fixture* m_fixture = nullptr;
    Frame m_frame{};
    // angleOf the object's world rotation, kept for the last rotation asked about (standing alone)
    mutable Quat m_angleRotation{};
    mutable float m_angle = 0.0f;
    mutable bool m_angleKnown = false;
    int m_layer = 0;                               // the layer it collides as
    int m_seenLayer = 0;                           // the object's layer when last looked at
    std::uint64_t m_seenChain = ~std::uint64_t{0}; // Transform::chainVersion when last looked at
    bool m_queued = false;
    int m_worldIndex = -1; // its slot in the world's list of shapes
    bool m_invalidLogged = false;
    bool m_observing = false;
    std::uint64_t m_serial = 0;
    int m_listedLayer = -1; // the world's list of fixtures by layer it is in, and its slot there
    int m_listedSlot = -1;
};

class BoxShape final : public Shape {
  public:
    explicit BoxShape(Vec2 size = {1, 1}, Vec2 offset = {});
    Vec2 size() const { return m_size; }
    void setSize(Vec2 size);
};

class CircleShape final : public Shape {
  public:
    explicit CircleShape(float radius = 0.5f, Vec2 offset = {});
    float radius() const { return m_radius; }
    void setRadius(float radius);
};

/// A convex polygon of 3 to 8 points, in any winding.
class PolygonShape final : public Shape {
  public:
    PolygonShape() : Shape(ShapeKind::polygon) {}
    explicit PolygonShape(std::span<const Vec2> points, Vec2 offset = {});
    std::span<const Vec2> points() const { return {m_points.data(), static_cast<std::size_t>(m_pointCount)}; }
    void setPoints(std::span<const Vec2> points);
};

namespace detail {
/// The serial the next shape made takes; the counter moves on.
std::uint64_t nextShapeSerial();
} // namespace detail

} // namespace platform
