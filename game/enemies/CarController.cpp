/*
 * The car's run is a chain of gates in lateUpdate: no play state, no countdown; no finished
 * countdown, no view test, sign or movement. onEnable rewinds the countdown and both flags and
 * picks the heading once, so the car does not turn if the player passes it later.
 */
#include "game/enemies/CarController.h"

#include "game/enemies/HorizontalView.h"
#include "game/enemies/MissingSingleton.h"
#include "game/flow/GameController.h"
#include "game/pools/PooledSignIcons.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace game {

// The countdown eats into delay itself, so the starting value is saved here for onEnable to
// restore.
void CarController::awake() {
    oriDelay = delay;
}

void CarController::onEnable() {
    showIcon = false;
    m_seen = false;
    delay = oriDelay;
    const platform::SceneObject* player = platform::SceneObject::findWithTag("Player");
    const bool right = !player || player->transform().position().x >= transform().position().x;
    dir = right ? platform::Vec3{1, 0, 0} : platform::Vec3{-1, 0, 0};
    transform().setEulerAngles({0.0f, right ? 180.0f : 0.0f, 0.0f});
}

void CarController::lateUpdate() {
    const GameController* gc = levelSingleton(GameController::s, "a game state holder");
    if (!gc || gc->state != GameController::State::play)
        return;
    const float dt = platform::Time::deltaTime;
    if (delay > 0.0f) {
        delay -= dt;
        return;
    }
    const float x = transform().position().x;
    if (const auto view = horizontalView()) {
        if (view->contains(x)) {
            showIcon = false;
            // The far edge follows the heading: view->right when driving right. m_seen keeps a car
            // that starts beyond that edge from ending its run early.
            m_seen = true;
        } else if (m_seen && (dir.x > 0.0f ? x >= view->right : x <= view->left)) {
            // Across and out on the far side: it would drive on for ever otherwise.
            object().setActive(false);
            return;
        } else if (!showIcon) {
            if (auto* signs = levelSingleton(PooledSignIcons::s, "the sign pool"))
                signs->spawn(PooledSignIcons::CAR_ICON, &object());
            showIcon = true;
        }
    }
    transform().translate(dir * (speed * dt));
}

} // namespace game
