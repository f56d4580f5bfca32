/*
 * Passes walk and attack requests to the animator that start looks up; IsWalking is written as a
 * state, Attack is fired anew by each call.
 */
#include "game/enemies/EnemyAnimationController.h"

#include "game/presentation/Animator.h"
#include "platform/engine/SceneObject.h"

namespace game {

void EnemyAnimationController::start() {
    anim = getBehaviour<game::Animator>();
    prevX = transform().position().x;
}

void EnemyAnimationController::walk(bool isWalking) {
    if (anim)
        anim->setBool("IsWalking", isWalking);
}

void EnemyAnimationController::stopWalk() {
    walk(false);
}

void EnemyAnimationController::attack() {
    if (anim)
        anim->setTrigger("Attack");
}

} // namespace game
