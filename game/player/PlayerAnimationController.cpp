/*
 * Derives the animator's flags from the character's actual motion instead of from input. start
 * caches the animator, the body and the first x; lateUpdate then compares against them each frame.
 */
#include "game/player/PlayerAnimationController.h"

#include "game/presentation/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"

namespace game {

void PlayerAnimationController::start() {
    anim = getBehaviour<game::Animator>();
    m_body = getBehaviour<platform::Body>();
    prevX = transform().position().x;
}

void PlayerAnimationController::shoot() {
    if (game::Animator* a = anim.get())
        a->setTrigger("Shoot");
}

void PlayerAnimationController::lateUpdate() {
    game::Animator* a = anim.get();
    if (!a)
        return;
    // Falling has a negative y velocity, so only the rise counts as a jump.
    a->setBool("IsJumping", m_body && m_body->velocity().y > kJumpingSpeed);
    const float x = transform().position().x;
    if (x == prevX) {
        a->setBool("IsRunning", false);
    } else {
        a->setBool("IsRunning", true);
        prevX = x;
    }
}

} // namespace game
