// Small behaviours that switch objects off and on: after a time, on contact, when they fade out,
// when another object appears or goes, when a ray finds something. Most of their objects are
// pooled, so switching off hands them back and switching on restarts them.
#pragma once

#include "game/GameLayers.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace platform {
class SceneObject;
class SpriteRenderer;
struct Collision;
} // namespace platform

namespace game {

/// A squashed flash that shrinks away: on each activation its scale becomes (1, r, 1) with r drawn
/// from 0.7 to 1, x and y shrink by the frame time each step, and it switches off after 0.05 s.
class DisableByTime : public platform::Behaviour {
  public:
    static constexpr float kLifetime = 0.05f;
    platform::Vec3 scale{1, 1, 1};

    void start() override;
    void onEnable() override;
    void update() override;
    void disable();
};

/// Switches its object off `time` seconds after each activation; a new activation starts afresh.
class DisableByTimer : public platform::Behaviour {
  public:
    float time = 0.2f;

    void onEnable() override;
    void disable();
};

/// Switches every object of `obj` off each time its own object becomes active.
class DisableObjOnEnable : public platform::Behaviour {
  public:
    std::vector<platform::Ref<platform::SceneObject>> obj;
    void onEnable() override;
};

/// Switches its object off on a collision with an object tagged `tag`.
class DisableOnCollision : public platform::Behaviour {
  public:
    std::string tag;
    void onCollisionEnter(const platform::Collision& collision) override;
};

/// Switches its object off on any trigger contact.
class DisableOnTrigger : public platform::Behaviour {
  public:
    void onTriggerEnter(const platform::Collision& collision) override;
};

/// Fades its sprite out from alpha 1 at `fadeSpeed` per second, then switches its object off.
class DisableOnTransparent : public platform::Behaviour {
  public:
    float fadeSpeed = 1.0f;
    platform::Color color;
    platform::SpriteRenderer* sprite = nullptr;

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
};

/// Switches `enableObject` on each time its own object goes off.
class EnableOnDisable : public platform::Behaviour {
  public:
    platform::Ref<platform::SceneObject> enableObject;
    void onDisable() override;
};

/// Of the objects that share `newest`, only the one switched on last stays on: each activation
/// switches the one before off. A message asked for every frame then shows once, where it was last
/// asked for, instead of a trail of copies behind something that moves.
class NewestOnly : public platform::Behaviour {
  public:
    platform::Ref<platform::SceneObject>* newest = nullptr; // the group's, outlives every member

    void onEnable() override;
};

/// Switches `enabledObject` on each time its own object becomes active.
class EnableOtherObjOnEnable : public platform::Behaviour {
  public:
    platform::Ref<platform::SceneObject> enabledObject;
    void onEnable() override;
};

/// Switches `enabledObj` on (never off) once a ray from its object meets anything in layerMask.
/// The ray looks along (-raycastDir.x, raycastDir.y) while the object is unturned (facing left)
/// and along raycastDir when it is turned.
class EnableOnRayHit : public platform::Behaviour {
  public:
    platform::LayerMask layerMask = GameLayers::mask(GameLayers::kPlayer);
    float range = 5.0f;
    platform::Vec2 raycastDir{1, 0};
    platform::Ref<platform::SceneObject> enabledObj;

    void lateUpdate() override;
};

} // namespace game
