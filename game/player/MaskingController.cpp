/*
 * Moves a mask upward in timed steps and enables the ability button once it passes the end. reset
 * works out the step height, lateUpdate collects time and applies the steps, and fill ends the
 * cycle. After that, full stops the counting until the next reset.
 */
#include "game/player/MaskingController.h"

#include "game/player/UseAbilitiesOnClick.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

#include <cmath>

namespace game {

void MaskingController::start() {
    const platform::Vec3 local = transform().localPosition();
    pos[0] = local.x;
    pos[1] = startPosY;
    pos[2] = local.z;
    applyPosition();
    reset();
}

void MaskingController::reset() {
    full = false;
    pos[1] = startPosY;
    applyPosition();
    // `!(a >= b)` also catches a timer that is not a number.
    if (!(timer >= kMinTimer)) {
        if (!m_reportedTimer)
            platform::log::warn("cool-down of {} steps on \"{}\" is not positive: it takes {} steps", timer,
                                object().name, kMinTimer);
        m_reportedTimer = true;
        timer = kMinTimer;
    }
    // From 0 to 8 with a timer of 4, each step rises 2.
    offsetY = std::abs(startPosY - endPosY) / timer;
    if (!(offsetY > 0.0f)) {
        if (!m_reportedSpan)
            platform::log::warn("cool-down meter \"{}\" has no height: it fills on its first step",
                                object().name);
        m_reportedSpan = true;
        offsetY = kMinOffset;
    }
}

void MaskingController::lateUpdate() {
    if (full || locked)
        return;
    // The step falls on the frame after the sum passes 1: with frames of 0.25 s, four give exactly
    // 1.0, the fifth 1.25, and the sixth moves the mask.
    if (seconds <= 1.0f) {
        seconds += platform::Time::deltaTime;
        return;
    }
    seconds = 0.0f; // whatever passed beyond the second is dropped
    pos[1] += offsetY;
    if (pos[1] > endPosY)
        fill();
    applyPosition();
}

void MaskingController::fill() {
    // Pulls back the overshoot, so the mask rests exactly at the end.
    pos[1] = endPosY;
    full = true;
    platform::SceneObject* holder = object().parent();
    platform::SceneObject* button = holder ? holder->parent() : nullptr;
    if (!button)
        return;
    if (auto* ability = button->getBehaviour<UseAbilitiesOnClick>())
        ability->enableButton();
    if (platform::SceneObject* ready = button->child(UseAbilitiesOnClick::kReadyChild))
        ready->setActive(true);
}

void MaskingController::applyPosition() {
    transform().setLocalPosition({pos[0], pos[1], pos[2]});
}

} // namespace game
