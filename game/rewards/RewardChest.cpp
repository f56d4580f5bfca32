/*
 * Runs a chest through one pickup. Each activation resets it closed; the first accepted player
 * touch puts the level into `rewards`, opens the video window and starts the disable routine,
 * which swaps the pictures, waits, fades and switches off the parent. `m_open` spans the time from
 * the touch to the end of the fade, and RewardsController reads it to leave a taken chest alone.
 */
#include "game/rewards/RewardChest.h"

#include "game/flow/GameController.h"
#include "game/flow/PopupWindow.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Shape.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

using namespace platform;

SpriteRenderer* RewardChest::openPicture() const {
    SceneObject* open = object().child(1);
    return open ? open->getBehaviour<SpriteRenderer>() : nullptr;
}

void RewardChest::setTrigger(bool enabled) {
    if (Shape* shape = getBehaviour<Shape>())
        shape->setEnabled(enabled);
}

void RewardChest::onEnable() {
    m_open = false;
    setTrigger(true);
    if (SceneObject* closed = object().child(0))
        closed->setActive(true);
    if (SceneObject* open = object().child(1))
        open->setActive(false);
    // The last fade left alpha at or below zero, so a reused chest would open invisibly without
    // this.
    if (SpriteRenderer* picture = openPicture())
        picture->color.a = 1.0f;
}

void RewardChest::onTriggerEnter(const Collision& other) {
    const Body* body = object().parent() ? object().parent()->getBehaviour<Body>() : nullptr;
    const float vy = body ? body->velocity().y : 0.0f;
    // A chest still rising, say at vy 3, ignores the touch; without a parent body vy is 0 and it
    // counts as resting.
    if (!m_open && vy <= 0.0f && other.object && other.object->root().tag == "Player") {
        GameController* gc = GameController::s.get();
        // A won or lost level keeps its state: the chest does not open then.
        if (gc && !gc->isOver() && popupCanShow()) {
            // Trigger and flag change before the window opens, so a second player shape cannot
            // open it again.
            setTrigger(false);
            m_open = true;
            gc->changeState(GameController::State::rewards);
            PopupWindow::s->rewardsVideoWindow();
            startRoutine(disable());
        }
    }
    log::debug("Vel : {}", vy);
}

bool RewardChest::popupCanShow() {
    // Opened without its window, the chest would hold the level in `rewards` with nothing on
    // screen to play on: it stays closed instead.
    const PopupWindow* popup = PopupWindow::s.get();
    if (popup && popup->canShow(PopupWindow::kRewardsVideo))
        return true;
    m_noPopup.warn("chest \"{}\": {}; it stays closed", object().name,
                   popup ? "the popup window has no rewards window" : "no popup window in this scene");
    return false;
}

Routine RewardChest::disable() {
    if (SceneObject* closed = object().child(0))
        closed->setActive(false);
    if (SceneObject* open = object().child(1))
        open->setActive(true);
    co_await wait(kOpenSeconds);
    SpriteRenderer* picture = openPicture();
    // With no picture alpha starts at 0, which skips the fade but keeps the wait.
    float alpha = picture ? picture->color.a : 0.0f;
    while (alpha > 0.0f) {
        // At 0.02 s a frame this takes off 0.04, about 25 frames from full alpha.
        alpha -= kFadePerSecond * Time::deltaTime;
        if (picture)
            picture->color.a = alpha;
        co_await nextFrame();
    }
    // RewardsController::spawn refuses an open chest, so a flag left set would block the later
    // drops that reset it.
    m_open = false;
    if (SceneObject* chest = object().parent())
        chest->setActive(false);
}

} // namespace game
