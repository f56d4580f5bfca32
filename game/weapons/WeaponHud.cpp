/*
 * Keeps the weapon display in step with the player's WeaponController. The bullets text and the
 * reload bar poll it in lateUpdate, after which they write to their own UI objects, while the
 * switch and reload buttons call into it on a click. Each part holds a Ref to the controller and
 * does without it when there is none. The switcher also fills in pictures and names once, after
 * the controller has built its weapons.
 */
#include "game/weapons/WeaponHud.h"

#include "game/audio/SoundController.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <cstdio>

namespace game {

using platform::SceneObject;

namespace {
void playCocking() {
    if (SoundController* sound = SoundController::s.get())
        sound->playSound(SoundController::cGUN_COCKING);
}
} // namespace

WeaponController* playerWeaponController() {
    SceneObject* player = SceneObject::findWithTag("Player");
    return player ? player->getBehaviour<WeaponController>() : nullptr;
}

// ---- WeaponUISwitcher -------------------------------------------------------------------------

void WeaponUISwitcher::start() {
    button = getBehaviour<platform::UiButton>();
    if (button) {
        // The listener holds a Ref instead of a bare this, and tests it on each click, so a click
        // that comes after the switcher is gone does nothing.
        platform::Ref<WeaponUISwitcher> self(this);
        button->addListener([self] {
            if (self)
                self->click();
        });
    }
    weaponC = playerWeaponController();
    // Weapon 0 is the one in hand at the start, so its picture (0) and name (2) show and those of
    // weapon 1 (1 and 3) are hidden.
    show(0, true);
    show(1, false);
    show(2, true);
    show(3, false);
}

void WeaponUISwitcher::show(int child, bool on) {
    if (SceneObject* c = object().child(static_cast<std::size_t>(child)))
        c->setActive(on);
}

void WeaponUISwitcher::lateUpdate() {
    if (spriteLoaded)
        return;
    WeaponController* w = weaponC.get();
    SceneObject* nameChild = object().child(2);
    const auto* label = nameChild ? nameChild->getBehaviour<platform::UiText>() : nullptr;
    // "GUN" marks a label not yet filled in. Until the controller and this text are both found,
    // the attempt is repeated each frame.
    if (!w || !label || label->text() != "GUN")
        return;
    for (int i = 0; i < static_cast<int>(w->weapons.size()); ++i) {
        SceneObject* weapon = w->weapons[static_cast<std::size_t>(i)].get();
        // A weapon without a handler gets an empty name, but its picture is still set.
        const auto* handler = weapon ? weapon->getBehaviour<WeaponHandler>() : nullptr;
        setGunImg(i, w->getWeaponSprite(i), handler ? std::string_view(handler->name) : std::string_view());
    }
    spriteLoaded = true;
}

// Weapon 1 uses picture child 1 and name child 3. The offset of 2 fits two weapons only: index 2
// would land on the first name.
void WeaponUISwitcher::setGunImg(int index, const platform::Sprite* sprite, std::string_view name) {
    if (SceneObject* t = object().child(static_cast<std::size_t>(index + 2)))
        if (auto* text = t->getBehaviour<platform::UiText>())
            text->setText(name);
    if (SceneObject* picture = object().child(static_cast<std::size_t>(index)))
        if (auto* image = picture->getBehaviour<platform::UiImage>())
            image->sprite = sprite;
    if (index > 0) {
        show(index + 2, false);
        show(index, false);
    }
}

void WeaponUISwitcher::click() {
    playCocking();
    WeaponController* w = weaponC.get();
    if (!w)
        return;
    w->switchWeapon();
    // Uses the index after the switch. With a single weapon it wraps back to 0 and the same
    // picture shows again.
    switchWeaponUI(w->currentSelectedWeapon);
}

void WeaponUISwitcher::disableAll() {
    for (int i = 0; i < 4; ++i)
        show(i, false);
}

// Hides all four children first, so just one pair is left: index 1 shows children 1 and 3.
void WeaponUISwitcher::switchWeaponUI(int index) {
    disableAll();
    selected = index;
    show(selected, true);
    show(selected + 2, true);
}

// ---- GetTotalBullet ---------------------------------------------------------------------------

void GetTotalBullet::find() {
    // Runs at start and on each enabling, so a text that was off while the player appeared finds
    // the controller when it comes on.
    text = getBehaviour<platform::UiText>();
    weaponC = playerWeaponController();
}

void GetTotalBullet::lateUpdate() {
    WeaponController* w = weaponC.get();
    platform::UiText* t = text.get();
    if (!w || !t)
        return;
    // The buffer's 24 bytes fit the longest case: two ints of 11 characters each, the slash and
    // the closing zero.
    std::snprintf(m_buffer, sizeof m_buffer, "%d/%d", w->getTotalBullet(), w->getBulletCapacity());
    t->setText(m_buffer);
}

// ---- ReloadBarController ----------------------------------------------------------------------

void ReloadBarController::start() {
    // Taken from the bar's own root, not by tag, so the bar has to hang under the object that
    // carries the controller.
    weaponC = object().root().getBehaviour<WeaponController>();
    fillBar = object().child(1);
}

void ReloadBarController::showBar(bool on) {
    for (std::size_t i = 0; i < 2; ++i)
        if (SceneObject* c = object().child(i))
            c->setActive(on);
}

void ReloadBarController::lateUpdate() {
    WeaponController* w = weaponC.get();
    SceneObject* background = object().child(0);
    if (!w || !background)
        return;
    if (!w->isReloading()) {
        // The background's active state doubles as the record of whether the bar is shown, so the
        // children are switched only on a change.
        if (background->activeSelf())
            showBar(false);
        return;
    }
    value = w->getReloadTime();
    if (!background->activeSelf())
        showBar(true);
    // Held between 0 and 1, so the fill can neither flip over nor outgrow the background; 0.25
    // gives a quarter of the full width.
    if (value <= 0.0f)
        value = 0.0f;
    if (value > 1.0f)
        value = 1.0f;
    if (SceneObject* fill = fillBar.get())
        fill->transform().setLocalScale({value, 1, 1});
    // The bar stays upright when the character turns.
    transform().setEulerAngles({0, 0, 0});
}

// ---- ReloadOnClick ----------------------------------------------------------------------------

void ReloadOnClick::start() {
    wep = playerWeaponController();
    button = getBehaviour<platform::UiButton>();
    if (!button)
        return;
    platform::Ref<ReloadOnClick> self(this);
    button->addListener([self] {
        if (self)
            self->click();
    });
}

// The cocking sound answers the click even without a controller or during a reload, where the
// request changes nothing.
void ReloadOnClick::click() {
    playCocking();
    if (WeaponController* w = wep.get())
        w->reload();
}

} // namespace game
