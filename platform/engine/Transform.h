// Position, rotation and scale of a scene object, local to its parent, with world getters and
// setters. 2D play rotates about z; "turned" means 180 degrees about y (a mirrored figure).
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/WorldMatrix.h"

#include <cstdint>

namespace platform {

class SceneObject;

/// Told when an object's transform is set from outside, so a physics body can follow it.
class TransformObserver {
  public:
    virtual ~TransformObserver() = default;
    virtual void transformChanged(SceneObject& object) = 0;
};

class Transform {
  public:
    explicit Transform(SceneObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return m_localRotation; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    /// World scale, ignoring rotation (enough for the axis-aligned scales the game uses).
    Vec3 lossyScale() const;

    Vec3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    /// True when the world rotation faces the other way (about 180 degrees about y).
    bool isTurned() const;

    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    void translate(Vec3 delta) { setPosition(position() + delta); }

    /// Writes the world pose without telling the observer: the physics write-back uses this.
    void setWorldPoseSilently(Vec3 position, Quat rotation);

    SceneObject& owner() const { return m_owner; }

    /// The write counts (every setter, the silent one too) of this transform and of each parent's,
    /// summed: it changes whenever the world pose may have, while the chain of parents stays.
    std::uint64_t chainVersion() const;

    /// The world matrix (WorldMatrix::of): worked out again only after this transform, a parent
    /// or the chain of parents changed, so siblings share their parents' and a still figure costs
    /// nothing to draw. The reference holds until the next write to the chain.
    const WorldMatrix& worldMatrix() const;

  private:
    /// The world pose as last worked out, and what it was worked out from: this transform's write
    /// count, its parent and the parent's own working-out (by its stamp). Each part is worked out
    /// when first asked for, by the same arithmetic a walk up the chain does, so a kept value is
    /// the very value a fresh walk would give. Scene objects live on the main thread; so does this.
    struct WorldCache {
        std::uint64_t stamp = 0; // unique to one working-out; 0 before the first
        std::uint64_t parentStamp = 0;
        const Transform* parent = nullptr;
        std::uint32_t version = 0;
        std::uint8_t known = 0; // which of the parts below hold
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        WorldMatrix matrix;
    };
    static constexpr std::uint8_t kKnowsPosition = 1, kKnowsRotation = 2, kKnowsScale = 4, kKnowsMatrix = 8;

    void notify();
    const Transform* parentTransform() const;
    /// Makes m_world (and every parent's) fit the chain as it is now.
    void refreshWorld() const;
    // The parts of a refreshed m_world, worked out on first use.
    Vec3 knownPosition() const;
    Quat knownRotation() const;
    Vec3 knownScale() const;
    const WorldMatrix& knownMatrix() const;

    SceneObject& m_owner;
    Vec3 m_localPosition{};
    Quat m_localRotation{};
    Vec3 m_localScale{1, 1, 1};
    std::uint32_t m_version = 0; // writes so far
    mutable WorldCache m_world;
};

} // namespace platform
