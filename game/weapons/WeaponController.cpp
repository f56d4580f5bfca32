/*
 * Builds the carried weapons once and then routes the player's requests to the one in hand.
 * weaponsPrefabs, weapons and currentSelectedWeapon share one order, and weaponH caches the
 * handler of the selected object. Firing, reloading and the bullet queries go through that
 * handler; without one, requests do nothing and queries answer 0 or false. A reload starts when
 * the handler's flag is set, advances in lateUpdate and ends with a call to reloaded().
 */
#include "game/weapons/WeaponController.h"

#include "game/player/PlayerAnimationController.h"
#include "game/player/PlayerStatsHandler.h"
#include "game/pools/PooledObjects.h"
#include "game/weapons/WeaponHandler.h"
#include "game/weapons/WeaponManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

#include <string>

namespace game {

using platform::SceneObject;

namespace {
constexpr const char* kTemplatePrefix = "prefabs/weapons/";
constexpr const char* kDefaultWeapon = "Barreta";
} // namespace

void WeaponController::awake() {
    anim = getBehaviour<PlayerAnimationController>();
    pStatsH = getBehaviour<PlayerStatsHandler>();
    // Written as a negated comparison so that NaN is caught along with zero and negative speeds.
    if (PlayerStatsHandler* stats = pStatsH.get(); stats && !(stats->reloadSpeed > 0.0f)) {
        platform::log::warn("reload speed {} cannot finish a reload: this level uses {}", stats->reloadSpeed,
                            kMinReloadSpeed);
        stats->reloadSpeed = kMinReloadSpeed;
    }
    std::vector<std::string> names;
    if (const WeaponManager* catalogue = WeaponManager::s.get())
        names = catalogue->getCurrentEquipedWeaponName();
    if (names.empty()) {
        platform::log::warn("no weapon catalogue: the player carries the {}", kDefaultWeapon);
        names.emplace_back(kDefaultWeapon);
    }
    weaponsPrefabs.clear();
    // A name without a template is skipped and the later ones move up: if the primary's is
    // missing, the secondary becomes weapon 0.
    for (const std::string& name : names) {
        const platform::Template* t = platform::Resources::loadTemplate(kTemplatePrefix + name);
        if (t)
            weaponsPrefabs.push_back(t);
    }
    // The objects must exist before one is selected: setWeapon switches the first on, but only
    // activeSelectedWeapon fills weaponH.
    setWeapon();
    activeSelectedWeapon(currentSelectedWeapon);
}

void WeaponController::setWeapon() {
    weapons.clear();
    SceneObject* hand = gunPos ? gunPos.get() : &object();
    for (const platform::Template* t : weaponsPrefabs) {
        std::unique_ptr<SceneObject> clone = t->build();
        // The template's own rotation is its rotation in the hand.
        clone->transform().setLocalScale({1, 1, 1});
        clone->transform().setLocalPosition({0, 0, 0});
        // Kept off until it hangs under the hand. WeaponHandler::awake runs on first activation
        // and looks for the animation on the root, which would otherwise be the clone itself.
        clone->setActive(false);
        weapons.emplace_back(&hand->addChild(std::move(clone)));
    }
    if (!weapons.empty() && weapons[0])
        weapons[0]->setActive(true);
}

// An index out of range, or an object that is gone, leaves weaponH as it was. The previous weapon
// is not switched off here; switchWeapon does that first.
void WeaponController::activeSelectedWeapon(int selected) {
    if (selected < 0 || selected >= static_cast<int>(weapons.size()) ||
        !weapons[static_cast<std::size_t>(selected)])
        return;
    SceneObject& w = *weapons[static_cast<std::size_t>(selected)];
    w.setActive(true);
    weaponH = w.getBehaviour<WeaponHandler>();
}

void WeaponController::fireWeapon() {
    WeaponHandler* h = inHand();
    if (!h)
        return;
    if (h->reload)
        if (PooledObjects* pool = PooledObjects::pooled.get())
            pool->spawn(PooledObjects::RELOAD_MSG,
                        reloadMsgPos ? reloadMsgPos->transform().position() : transform().position());
    // Called during a reload too, because the handler answers with the empty click.
    h->fire();
}

// Steps through the carried weapons and wraps round: with two, 0, 1, 0. reloadTime is left alone,
// so a weapon put away at 0.4 keeps its reload flag, and the next reload in hand goes on from 0.4.
void WeaponController::switchWeapon() {
    if (weapons.empty())
        return;
    if (SceneObject* current = weapons[static_cast<std::size_t>(currentSelectedWeapon)].get())
        current->setActive(false);
    currentSelectedWeapon += 1;
    if (currentSelectedWeapon >= static_cast<int>(weapons.size()))
        currentSelectedWeapon = 0;
    activeSelectedWeapon(currentSelectedWeapon);
}

void WeaponController::lateUpdate() {
    WeaponHandler* h = inHand();
    if (!h || !h->reload)
        return;
    // At speed 4 the progress grows by 0.4 a second, so a reload takes about 2.5 seconds.
    const float speed = pStatsH ? pStatsH->reloadSpeed : kMinReloadSpeed;
    // Summed in float on purpose: 120 steps of 1/60 at speed 5 stay just below 1, so that reload
    // ends in the 121st step.
    reloadTime += platform::Time::deltaTime * speed * kReloadRate;
    if (reloadTime >= 1.0f) {
        // Back to zero for the next reload; progress beyond 1 is dropped, not carried over.
        reloadTime = 0.0f;
        h->reloaded();
    }
}

// The index is a place in the carried order, not the weapon in hand, so the HUD can also ask for
// the picture of a weapon that is switched off.
const platform::Sprite* WeaponController::getWeaponSprite(int index) const {
    if (index < 0 || index >= static_cast<int>(weapons.size()) || !weapons[static_cast<std::size_t>(index)])
        return nullptr;
    SceneObject* picture = weapons[static_cast<std::size_t>(index)]->child(0);
    const auto* r = picture ? picture->getBehaviour<platform::SpriteRenderer>() : nullptr;
    return r ? r->sprite : nullptr;
}

int WeaponController::getTotalBullet() const {
    const WeaponHandler* h = inHand();
    return h ? h->bullet : 0;
}

int WeaponController::getBulletCapacity() const {
    const WeaponHandler* h = inHand();
    return h ? h->bulletCapacity : 0;
}

// Only raises the flag; lateUpdate does the rest. Asking again during a reload doesn't restart the
// progress.
void WeaponController::reload() {
    if (WeaponHandler* h = inHand())
        h->reload = true;
}

bool WeaponController::isReloading() const {
    const WeaponHandler* h = inHand();
    return h && h->reload;
}

} // namespace game
