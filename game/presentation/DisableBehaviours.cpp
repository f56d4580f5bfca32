/*
 * Switches scene objects on and off in answer to activation, contact, elapsed time, a finished
 * fade or a ray hit. The behaviours do not depend on one another; each reacts to its own engine
 * callbacks and ends in a setActive call on its own object or on one it refers to. Those with a
 * timer or fade set their state again in onEnable, so an object can be reused.
 */
#include "game/presentation/DisableBehaviours.h"

#include "platform/core/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using platform::SceneObject;

void DisableByTime::start() {
    scale = transform().localScale();
}

void DisableByTime::onEnable() {
    scale = {1.0f, platform::Random::range(0.7f, 1.0f), 1.0f};
    transform().setLocalScale(scale);
    invoke(&DisableByTime::disable, kLifetime);
}

void DisableByTime::update() {
    const float dt = platform::Time::deltaTime;
    // Each axis stops shrinking once it reaches zero or below, since y starts smaller than x and
    // would get there first.
    if (scale.x > 0.0f)
        scale.x -= dt;
    if (scale.y > 0.0f)
        scale.y -= dt;
    transform().setLocalScale(scale);
}

void DisableByTime::disable() {
    object().setActive(false);
}

void DisableByTimer::onEnable() {
    // A call left over from an earlier activation would otherwise switch the object off before the
    // new time is up.
    cancelInvokes();
    invoke(&DisableByTimer::disable, time);
}

void DisableByTimer::disable() {
    object().setActive(false);
}

void DisableObjOnEnable::onEnable() {
    for (const auto& o : obj)
        if (SceneObject* target = o.get())
            target->setActive(false);
}

void DisableOnCollision::onCollisionEnter(const platform::Collision& collision) {
    if (collision.object && collision.object->tag == tag)
        object().setActive(false);
}

void DisableOnTrigger::onTriggerEnter(const platform::Collision&) {
    object().setActive(false);
}

void DisableOnTransparent::awake() {
    sprite = getBehaviour<platform::SpriteRenderer>();
}

void DisableOnTransparent::onEnable() {
    if (!sprite)
        return;
    // The last fade left alpha at or below 0, so a reused object has to be made opaque again
    // before it shows.
    color = sprite->color.withAlpha(1.0f);
    sprite->color = color;
}

void DisableOnTransparent::lateUpdate() {
    // Without a sprite there is nothing to fade, and the object stays on.
    if (!sprite)
        return;
    color.a -= platform::Time::deltaTime * fadeSpeed;
    sprite->color = color;
    if (color.a <= 0.0f)
        object().setActive(false);
}

void EnableOnDisable::onDisable() {
    if (object().isUnloading())
        return;
    if (SceneObject* target = enableObject.get())
        target->setActive(true);
}

void NewestOnly::onEnable() {
    if (!newest)
        return;
    // The new holder is recorded before the old one is switched off, so anything that runs during
    // that switch already sees the new one. When the same object is activated again, before equals
    // it and must not be switched off.
    SceneObject* before = newest->get();
    *newest = &object();
    if (before && before != &object() && before->activeSelf())
        before->setActive(false);
}

void EnableOtherObjOnEnable::onEnable() {
    if (SceneObject* target = enabledObject.get())
        target->setActive(true);
}

void EnableOnRayHit::lateUpdate() {
    platform::PhysicsWorld* world = platform::PhysicsWorld::current();
    if (!world)
        return;
    // Exactly 0 about the vertical: the object faces left, the way its drawing does.
    const bool unturned = transform().eulerAngles().y == 0.0f;
    const platform::Vec2 dir{unturned ? -raycastDir.x : raycastDir.x, raycastDir.y};
    // A zero vector gives the ray no direction to look in.
    if (dir.lengthSquared() == 0.0f)
        return;
    platform::RaycastHit hit;
    if (world->raycast(transform().position().xy(), dir, range, layerMask, hit))
        if (SceneObject* target = enabledObj.get())
            target->setActive(true);
}

} // namespace game
