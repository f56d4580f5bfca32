#include "game/enemies/EnemyAnimationController.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Animator.h"

namespace game {

void EnemyAnimationController::start() {
    anim = getBehaviour<platform::Animator>();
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
