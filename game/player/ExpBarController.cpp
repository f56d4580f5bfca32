/*
 * Shows the player's XP and announces new levels. Each late update copies the figures from the
 * stats store into the bar's fields, then writes the text and scales the fill from those copies,
 * so readStats must run before setBarPosition. When the stored level has passed the last one seen,
 * the bar calls the popup anchor, which places and shows the sign.
 */
#include "game/player/ExpBarController.h"

#include "game/player/PlayerManager.h"
#include "game/presentation/TextLine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"

namespace game {

void ExpBarController::start() {
    if (platform::SceneObject* label = object().child(0))
        xpText = label->getBehaviour<platform::UiText>();
    if (platform::SceneObject* track = object().child(1))
        sliderBarT = track->child(0);
    if (sliderBarT) {
        pos = sliderBarT->transform().localPosition();
        sliderWidth = sliderBarT->transform().localScale().x;
    }
    // nextXP is still 0 at a first start, so this call leaves the fill alone; the one after
    // readStats scales it.
    setBarPosition();
    readStats();
    prevValue = value;
    // Starting from the stored level keeps levels earned earlier from popping the sign on the
    // first update.
    if (const PlayerManager* store = PlayerManager::p.get())
        prevLevel = store->stats.level;
    setBarPosition();
}

void ExpBarController::readStats() {
    const PlayerManager* store = PlayerManager::p.get();
    if (!store)
        return;
    const PlayerStats& stats = store->stats;
    prevXP = stats.prevXP;
    currentXP = stats.XP;
    nextXP = nextLevelXP(stats);
    value = barFraction();
}

// With prevXP 100, currentXP 150 and nextXP 300 the span is 200 and the result 50 / 200 = 0.25.
float ExpBarController::barFraction() const {
    // A level step of 0 XP (stats with no base XP) shows a full bar, never a division by zero.
    const int span = nextXP - prevXP;
    if (span <= 0)
        return 1.0f;
    return static_cast<float>(currentXP - prevXP) / static_cast<float>(span);
}

void ExpBarController::lateUpdate() {
    const PlayerManager* store = PlayerManager::p.get();
    if (!store)
        return;
    readStats();
    if (xpText)
        xpText->setText(TextLine() << currentXP << "/" << nextXP);
    setBarPosition();
    // prevLevel catches up even when there is no popup, so a level is announced at once or not at
    // all; a jump of two levels shows one sign.
    if (prevLevel < store->stats.level) {
        prevLevel = store->stats.level;
        if (PlayerPopupText* popup = PlayerPopupText::p.get())
            popup->showLevelUp();
    }
}

void ExpBarController::setBarPosition() {
    if (nextXP <= 0 || !sliderBarT)
        return;
    sliderBarT->transform().setLocalScale({barFraction(), 1, 1});
}

void PlayerPopupText::lateUpdate() {
    if (popupPos)
        transform().setPosition(popupPos->transform().position());
}

void PlayerPopupText::showLevelUp() {
    if (!levelUp)
        return;
    // Placed before it is activated, so the sign appears at the anchor's current position and not
    // where it last stood.
    levelUp->transform().setPosition(transform().position());
    levelUp->setActive(true);
}

} // namespace game
