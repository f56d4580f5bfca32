/*
 * Launches a body towards the player's side and resets its speed as it hits things. Launching
 * happens at start and on each later enabling; collisions also turn the object to its travel and
 * arm its attack collider.
 */
#include "game/enemies/Bouncing.h"

#include "platform/core/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collision.h"

namespace game {

void Bouncing::start() {
    // The rolled speeds replace the fields, so later launches and bounces reuse them: 3 becomes
    // something from 2 to 4.
    velocityX = platform::Random::range(velocityX - 1.0f, velocityX + 1.0f);
    velocityY = platform::Random::range(velocityY - 2.0f, velocityY + 2.0f);
    m_body = getBehaviour<platform::Body>();
    m_started = true;
    launch();
}

void Bouncing::onEnable() {
    // Before start() has run there is no body and no rolled speed to launch with.
    if (m_started)
        launch();
}

void Bouncing::launch() {
    target = platform::SceneObject::findWithTag("Player");
    if (!m_body)
        return;
    const bool right = !target || target->transform().position().x >= transform().position().x;
    m_body->setVelocity({right ? velocityX : -velocityX, velocityY});
    faceTravel();
}

// Needs m_body, which both callers check first.
void Bouncing::faceTravel() {
    const bool right = m_body->velocity().x > 0.0f;
    transform().setEulerAngles({0.0f, right ? 180.0f : 0.0f, 0.0f});
}

void Bouncing::onCollisionEnter(const platform::Collision&) {
    if (!m_body)
        return;
    // Not mirror images on purpose: exactly velocityX to the right is left alone, exactly
    // -velocityX to the left is sent off again.
    if (m_body->velocity().x > velocityX)
        m_body->setVelocity({velocityX, velocityY});
    if (m_body->velocity().x <= -velocityX)
        m_body->setVelocity({-velocityX, velocityY});
    faceTravel();
    // isInvoking keeps further hits within that second from queuing another call.
    if (attackCollider && !attackCollider->activeSelf() && !isInvoking())
        invoke(&Bouncing::enable, 1.0f);
}

void Bouncing::enable() {
    if (attackCollider)
        attackCollider->setActive(true);
}

} // namespace game
