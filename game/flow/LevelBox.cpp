/*
 * Fills the level boxes of the menu from the stored levels and records the level a click picks.
 * Both classes read their level in start, write its texts into child objects found by position,
 * and set enable, which their click handlers check. LevelBox also moves the menu to its next step
 * and can shake when a locked box is refused. The order of the children in the scene must
 * therefore match the indices used here.
 */
#include "game/flow/LevelBox.h"

#include "game/audio/SoundController.h"
#include "game/flow/ButtonSelector.h"
#include "game/flow/RatingLetters.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Shape.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

#include <cmath>
#include <string>

namespace game {

namespace {
constexpr const char* kLocked = "LOCKED";
constexpr float kShakeSeconds = 0.35f;
constexpr float kShakePixels = 10.0f;

// Accepts null, so that a box lacking one of its children still fills in the others.
platform::UiText* textOf(platform::SceneObject* o) {
    return o ? o->getBehaviour<platform::UiText>() : nullptr;
}

void setText(platform::SceneObject* o, std::string_view text) {
    if (platform::UiText* t = textOf(o))
        t->setText(text);
}

Level readLevel(int level) {
    if (LevelManager* store = LevelManager::s.get())
        return store->getLevel(level);
    platform::log::warn("no level store: level {} shows as locked", level);
    return Level(level, true, 0);
}
} // namespace

// A score of zero or less means no result yet, and gives an empty text rather than the lowest
// letter.
std::string_view LevelBox::getRate(int score) {
    return score <= 0 ? std::string_view() : ratingLetter(score);
}

platform::Color LevelBox::getRateColor(int score) {
    return ratingColor(score);
}

void LevelBox::start() {
    platform::SceneObject* title = object().child(0);
    platform::SceneObject* buttonObject = object().child(1);
    platform::SceneObject* rating = object().child(2);
    button = buttonObject ? buttonObject->getBehaviour<platform::UiButton>() : nullptr;
    lvl = readLevel(level);

    setText(title, "Level " + std::to_string(level));
    // The question mark stays for a locked level and for an open one that has no score yet.
    setText(rating, "?");
    if (lvl->locked) {
        enable = false;
        if (button)
            button->interactable = false;
        setText(buttonObject ? buttonObject->child(0) : nullptr, kLocked);
        setText(title, kLocked);
    } else {
        if (lvl->score >= 1) {
            setText(rating, getRate(lvl->score));
            if (platform::UiText* t = textOf(rating))
                t->color = getRateColor(lvl->score);
        }
        enable = true;
    }
    // The listener is added to locked boxes as well; click then returns at its enable check.
    if (button)
        button->addListener([this] { click(); });
}

void LevelBox::click() {
    if (!enable)
        return;
    if (LevelManager* store = LevelManager::s.get())
        store->selectedLevel = level;
    // Index 1 is the second step of the menu, shown once the level to play has been stored.
    if (ButtonSelector* selector = ButtonSelector::s.get())
        selector->move(1);
    // The list two levels up contains this box, so hiding it comes last, after the selection and
    // the step change are done.
    if (platform::SceneObject* parent = object().parent())
        if (platform::SceneObject* list = parent->parent())
            list->setActive(false);
}

// The counterpart of click: it answers only for a box that is not enabled, with the empty-gun
// sound and a shake.
void LevelBox::refuse() {
    if (enable)
        return;
    if (SoundController* sound = SoundController::s.get())
        sound->playSound(SoundController::cEMPTY_BULLET_CLICK);
    stopRoutine("shake");
    startRoutine("shake", shake());
}

platform::Routine LevelBox::shake() {
    const platform::Vec3 home = transform().localPosition();
    float t = 0.0f;
    while (t < kShakeSeconds) {
        // The swing shrinks in a straight line: halfway, at 0.175 s, fade is 0.5 and the box moves
        // at most 5 pixels to either side.
        const float fade = 1.0f - t / kShakeSeconds;
        const float dx = std::sin(t * 60.0f) * kShakePixels * fade;
        transform().setLocalPosition({home.x + dx, home.y, home.z});
        co_await platform::nextFrame();
        // Unscaled time keeps the shake running even when the time scale is zero.
        t += platform::Time::unscaledDeltaTime;
    }
    // The loop can end on a frame where the offset was not yet zero, so the exact position is put
    // back.
    transform().setLocalPosition(home);
}

// An open level shows its number and rating, a locked one its lock and blank texts. The marker,
// nested in the fourth child, appears for locked levels and for open ones with score 0.
void LoadGameLevelOnClick::start() {
    lvl = readLevel(level);
    platform::SceneObject* number = object().child(0);
    platform::SceneObject* rating = object().child(1);
    platform::SceneObject* lock = object().child(2);
    platform::SceneObject* holder = object().child(3);
    platform::SceneObject* marker = holder ? holder->child(1) : nullptr;
    if (lvl->locked) {
        if (lock)
            lock->setActive(true);
        if (marker)
            marker->setActive(true);
        // The object may carry a physics shape, a UI button or both, so each one present is
        // switched off to stop it from taking presses.
        if (auto* shape = getBehaviour<platform::Shape>())
            shape->setEnabled(false);
        if (auto* b = getBehaviour<platform::UiButton>())
            b->interactable = false;
        enable = false;
        setText(number, "");
        setText(rating, "");
        return;
    }
    setText(number, std::to_string(lvl->level));
    setText(rating, LevelBox::getRate(lvl->score));
    if (marker && lvl->score == 0)
        marker->setActive(true);
    enable = true;
}

// Only stores the choice; the scene is loaded elsewhere, for instance by the PlayLevel action,
// which reads selectedLevel.
void LoadGameLevelOnClick::OnClick() {
    if (!enable)
        return;
    if (LevelManager* store = LevelManager::s.get())
        store->selectedLevel = level;
}

// Makes the handler available under a text name, so renaming the method alone leaves that name,
// and whatever refers to it, unchanged.
void LoadGameLevelOnClick::defineUiMethods() {
    platform::UiMethods::define<LoadGameLevelOnClick>("OnClick", &LoadGameLevelOnClick::OnClick);
}

} // namespace game
