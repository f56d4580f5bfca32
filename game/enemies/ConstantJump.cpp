#include "game/enemies/ConstantJump.h"

#include "game/pools/PooledParticles.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace game {

void ConstantJump::start() {
    m_body = getBehaviour<platform::Body>();
}

void ConstantJump::lateUpdate() {
    platform::PhysicsWorld* world = platform::PhysicsWorld::current();
    // While game time stands still (a pause) no physics step lifts the hopper: it would take
    // off again, with a puff of smoke, every frame.
    if (!world || !m_body || platform::Time::deltaTime <= 0.0f)
        return;
    const platform::Vec3 from = rayPos ? rayPos->transform().position() : transform().position();
    platform::RaycastHit hit;
    if (!world->raycast(from.xy(), {0.0f, -1.0f}, distance, layerMask, hit))
        return;
    m_body->setVelocity({0.0f, jumpForce});
    startRoutine(scaleBounce());
    if (PooledParticles* particles = PooledParticles::pooled.get())
        particles->spawn(PooledParticles::JUMP_SMOKE, transform().position());
}

platform::Routine ConstantJump::scaleBounce() {
    platform::Vec3 s = transform().localScale();
    // The squash is relative to the authored size, so a giant hopper squashes as a giant.
    const float full = m_fullScaleY > 0.0f ? m_fullScaleY : (m_fullScaleY = s.y);
    float y = kSquash;
    transform().setLocalScale({s.x, y * full, s.z});
    while (y < 1.0f) {
        y += platform::Time::deltaTime;
        transform().setLocalScale({s.x, std::min(y, 1.0f) * full, s.z});
        co_await platform::nextFrame();
    }
    transform().setLocalScale({s.x, full, s.z});
}

} // namespace game
