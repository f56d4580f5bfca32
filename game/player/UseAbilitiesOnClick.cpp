/*
 * Takes an ability button through charging, ready and used. start links the button, the player,
 * the ability's entry and the mask, and leaves the button disabled; enableButton makes it usable,
 * and click spends it, disables it again and resets the mask. Two flags decide whether a click
 * acts: enable follows the charge, while m_locked is set by lock and stays set. The static
 * s_buttons lists the buttons from start to onDestroy, and find searches it.
 */
#include "game/player/UseAbilitiesOnClick.h"

#include "game/Controls.h"
#include "game/flow/GameController.h"
#include "game/player/MaskingController.h"
#include "game/player/PlayerAbilitiesManager.h"
#include "game/pools/PooledObjects.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"

#include <algorithm>

namespace game {

using platform::SceneObject;

UseAbilitiesOnClick::UseAbilitiesOnClick() {
    // Later constructions ask for the same capacity, so only the first one can allocate.
    s_buttons.reserve(kButtonsHeld);
}

// Buttons that have not run start are not in the list yet, and inactive ones are skipped.
UseAbilitiesOnClick* UseAbilitiesOnClick::find(std::string_view abilitiesName) {
    for (UseAbilitiesOnClick* b : s_buttons)
        if (b->abilitiesName == abilitiesName && b->object().activeInHierarchy())
            return b;
    return nullptr;
}

std::optional<GameAction> UseAbilitiesOnClick::actionOf(std::string_view abilitiesName) {
    if (abilitiesName == "grenade")
        return GameAction::grenade;
    if (abilitiesName == "mine")
        return GameAction::mine;
    if (abilitiesName == "shield")
        return GameAction::shield;
    return std::nullopt;
}

void UseAbilitiesOnClick::start() {
    s_buttons.push_back(this);
    m_action = actionOf(abilitiesName);
    button = getBehaviour<platform::UiButton>();
    if (platform::UiButton* b = button.get()) {
        // The listener holds a Ref and tests it, so a click that arrives after this behaviour is
        // gone does nothing.
        platform::Ref<UseAbilitiesOnClick> self(this);
        b->addListener([self] {
            if (self)
                self->click();
        });
    }
    player = SceneObject::findWithTag("Player");
    if (PlayerAbilitiesManager* store = PlayerAbilitiesManager::pa.get())
        playerAbilities = store->getAbilities(abilitiesName);
    if (!playerAbilities)
        platform::log::error("ability button \"{}\" names no ability of the abilities store: it stays locked",
                             abilitiesName);
    SceneObject* holder = object().child(kMaskHolderChild);
    SceneObject* mask = holder ? holder->child(0) : nullptr;
    maskC = mask ? mask->getBehaviour<MaskingController>() : nullptr;
    // The mask gets the ability's reloadTime, and its locked flag through lock, before the reset
    // below, so the first charge begins with both in place.
    if (MaskingController* m = maskC.get(); m && playerAbilities)
        m->timer = playerAbilities->reloadTime;
    if (!playerAbilities || playerAbilities->locked)
        lock();
    if (MaskingController* m = maskC.get())
        m->reset();
    disableButton();
}

void UseAbilitiesOnClick::onDestroy() {
    std::erase(s_buttons, this);
}

void UseAbilitiesOnClick::lock() {
    m_locked = true;
    if (SceneObject* sign = object().child(kLockChild))
        sign->setActive(true);
    if (MaskingController* m = maskC.get())
        m->locked = true;
    if (platform::UiButton* b = button.get())
        b->interactable = false;
}

void UseAbilitiesOnClick::update() {
    const std::optional<GameAction> action = actionOf(abilitiesName);
    // The hotkey and the bound action are joined into one test, so pressing both in the same frame
    // gives a single click.
    const bool pressed =
        (hotkey && platform::Input::getKeyDown(*hotkey)) || (action && GameInput::pressed(*action));
    if (pressed)
        if (platform::UiButton* b = button.get())
            b->click();
}

// m_locked needs its own test because enableButton sets enable without looking at the lock.
bool UseAbilitiesOnClick::usable() const {
    const GameController* gc = GameController::s.get();
    return enable && !m_locked && gc && gc->state == GameController::State::play;
}

void UseAbilitiesOnClick::click() {
    if (!usable())
        return;
    useAbility();
    ++uses;
    disableButton();
    if (MaskingController* m = maskC.get())
        m->reset();
    if (SceneObject* ready = object().child(kReadyChild))
        ready->setActive(false);
}

// The shield needs no pool. The last branch therefore reports a missing pool for the grenade and
// the mine, while an unknown name with a pool present does nothing.
void UseAbilitiesOnClick::useAbility() {
    SceneObject* p = player.get();
    if (!p) {
        platform::log::warn("ability \"{}\" used with no player in the scene", abilitiesName);
        return;
    }
    PooledObjects* pool = PooledObjects::pooled.get();
    if (abilitiesName == "grenade" && pool)
        pool->spawn(PooledObjects::GRENADE, p->transform().position(), p->transform().rotation());
    else if (abilitiesName == "mine" && pool)
        pool->spawn(PooledObjects::MINE, p->transform().position());
    else if (abilitiesName == "shield") {
        // Switching the child on is enough, as Shield::onEnable sets the protection and restarts
        // its clock.
        if (SceneObject* shield = p->child(kShieldChild))
            shield->setActive(true);
    } else if (!pool)
        platform::log::warn("ability \"{}\" used in a scene without the object pool", abilitiesName);
}

void UseAbilitiesOnClick::enableButton() {
    enable = true;
    if (platform::UiButton* b = button.get())
        b->interactable = true;
}

// enable is what usable() checks, and interactable is the button's own state, so the two are
// changed together.
void UseAbilitiesOnClick::disableButton() {
    enable = false;
    if (platform::UiButton* b = button.get())
        b->interactable = false;
}

} // namespace game
