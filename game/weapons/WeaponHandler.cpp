/*
 * Runs one weapon's cycle of shooting and reloading. awake takes the numbers from the catalogue
 * and fills the magazine; fire then checks the rate, spends a bullet, launches the projectile and
 * plays the sound. The shot that empties the magazine raises the reload flag, which blocks further
 * shots until the owner calls reloaded(). nextRate limits both real shots and empty clicks.
 */
#include "game/weapons/WeaponHandler.h"

#include "game/audio/SoundController.h"
#include "game/flow/GameController.h"
#include "game/player/PlayerAnimationController.h"
#include "game/player/PlayerInputController.h"
#include "game/pools/PooledBullets.h"
#include "game/presentation/CameraController.h"
#include "game/weapons/WeaponManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

#include <array>

namespace game {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
// Both name tables follow the order of their enums, because the lookups cast the index found to
// the enum value: "tripple" at index 1 gives BulletType::tripple. The spelling must match the text
// exactly.
constexpr std::array<std::string_view, 4> kBulletTypeNames = {"normal", "tripple", "bazzoka", "laser"};
constexpr std::array<std::string_view, 9> kGunSoundNames = {"barreta", "uzi",  "shotgun", "pindadS22", "mp45",
                                                            "mp4a",    "ak47", "laser",   "bazooka"};
constexpr std::string_view kBazookaClip = "gun/bazooka";

/// A level run without the start-up scene has no catalogue store: the seed's numbers stand in.
std::optional<Weapon> seedRecord(std::string_view name) {
    // Text that is missing, unparsable or not an array gives no record. The first entry with the
    // name decides: if it is broken, no later one is tried.
    const auto text = platform::Resources::loadText("Files/weapon");
    const auto tree = text ? platform::parseJson(*text) : std::nullopt;
    if (tree && tree->is_array())
        for (const platform::Json& entry : *tree)
            if (nameField(entry) == name)
                return Weapon::fromJson(entry);
    return std::nullopt;
}

void play(int clip) {
    if (SoundController* sound = SoundController::s.get())
        sound->playSound(clip);
}

} // namespace

int WeaponHandler::bulletSlot(BulletType type) {
    switch (type) {
    case BulletType::tripple:
        return PooledBullets::TRIPPLE_BULLET;
    case BulletType::bazzoka:
        return PooledBullets::BAZOOKA_BULLET;
    case BulletType::laser:
        return PooledBullets::LASER_BULLET;
    // Leaves the switch for the shared return below, so a value outside the enum also launches the
    // normal bullet.
    case BulletType::normal:
        break;
    }
    return PooledBullets::NORMAL_BULLET;
}

int WeaponHandler::soundClip(GunSound sound) {
    switch (sound) {
    case GunSound::uzi:
        return SoundController::cUZI;
    case GunSound::shotgun:
        return SoundController::cSHOTGUN;
    case GunSound::pindadS22:
        return SoundController::cPINDAD_S22;
    case GunSound::mp45:
        return SoundController::cMP45;
    case GunSound::mp4a:
        return SoundController::cMP4A;
    case GunSound::ak47:
        return SoundController::cAK47;
    case GunSound::laser:
        return SoundController::cLASER;
    case GunSound::bazooka:
        // Not a clip number: playGunSound takes a negative result as the sign to play the
        // bazooka's own clip.
        return -1;
    case GunSound::barreta:
        break;
    }
    return SoundController::cBARRETA;
}

std::optional<WeaponHandler::BulletType> WeaponHandler::bulletTypeFromName(std::string_view text) {
    for (std::size_t i = 0; i < kBulletTypeNames.size(); ++i)
        if (kBulletTypeNames[i] == text)
            return static_cast<BulletType>(i);
    return std::nullopt;
}

std::optional<WeaponHandler::GunSound> WeaponHandler::gunSoundFromName(std::string_view text) {
    for (std::size_t i = 0; i < kGunSoundNames.size(); ++i)
        if (kGunSoundNames[i] == text)
            return static_cast<GunSound>(i);
    return std::nullopt;
}

platform::SceneObject* WeaponHandler::muzzle() const {
    platform::SceneObject* m = object().child(1);
    return m ? m : &object();
}

void WeaponHandler::onEnable() {
    anim = object().root().getBehaviour<PlayerAnimationController>();
}

void WeaponHandler::awake() {
    anim = object().root().getBehaviour<PlayerAnimationController>();
    gunMouthPos = muzzle()->transform().position();
    const WeaponManager* catalogue = WeaponManager::s.get();
    // The seed is read only when there is no store at all. A store that lacks the name yields no
    // record, and the template's numbers stay.
    std::optional<Weapon> record = catalogue ? catalogue->getWeapon(name) : seedRecord(name);
    if (!record) {
        platform::log::warn("weapon \"{}\" is not in the catalogue: it keeps its template's numbers", name);
    } else {
        bulletCapacity = record->bulletCapacity;
        fireRate = record->fireRate;
        damage = record->damage;
    }
    // Comes after both branches, so a weapon that keeps its template's numbers starts with a full
    // magazine too.
    bullet = bulletCapacity;
}

void WeaponHandler::fire() {
    const float now = platform::Time::time;
    // With a fire rate of 0.25, a shot at 10.0 sets nextRate to 10.25: a request at 10.2 is
    // dropped and one at 10.3 goes through. The comparison is strict, so the exact moment is still
    // too early.
    if (!(now > nextRate))
        return;
    if (reload) {
        play(SoundController::cEMPTY_BULLET_CLICK);
        // The empty click waits like a shot, so holding the trigger doesn't play it every frame.
        nextRate = now + fireRate;
        return;
    }
    nextRate = now + fireRate;
    if (CameraController* camera = CameraController::main())
        camera->shoot();
    platform::SceneObject* m = muzzle();
    m->transform().setLocalRotation(platform::Quat::identity());
    // Read anew for each shot, since the hand moves with the player; instantiateBullet launches
    // from this point and so must come later.
    gunMouthPos = m->transform().position();
    if (PlayerAnimationController* a = anim.get())
        a->shoot();
    instantiateBullet();
    playGunSound();
    // Tested after the bullet is spent: with 7 in the magazine, the seventh shot still leaves and
    // starts the reload itself.
    if (bullet <= 0) {
        play(SoundController::cGUN_COCKING);
        reload = true;
    }
}

// Takes one bullet from the magazine per shot, whatever the projectile type, and counts the shot
// for the level even if there is no pool to launch from.
void WeaponHandler::instantiateBullet() {
    bullet -= 1;
    if (GameController* gc = GameController::s.get())
        gc->totalShoot += 1;
    if (object().childCount() >= 3) {
        const int pick = platform::Random::range(0, 2);
        // The flashes begin at child 2, hence the offset; if the picked child doesn't exist, the
        // shot simply has no flash.
        if (platform::SceneObject* flash = object().child(static_cast<std::size_t>(2 + pick)))
            flash->setActive(true);
    }
    const auto* input = object().root().getBehaviour<PlayerInputController>();
    // The input's angle is in degrees and the pool is given radians: 90 becomes about 1.571.
    // Without an input controller the shot leaves at angle 0.
    const float radians = (input ? input->angle : 0.0f) * kRadiansPerDegree;
    if (PooledBullets* pool = PooledBullets::p.get())
        pool->spawn(bulletSlot(bulletType), gunMouthPos, platform::Quat::identity(), damage, radians);
}

void WeaponHandler::playGunSound() {
    const int clip = soundClip(gunSound);
    if (clip >= 0) {
        play(clip);
        return;
    }
    SoundController* sound = SoundController::s.get();
    // Looked up by name and only if present, so a bazooka without its clip fires silently.
    if (sound && platform::AudioClips::has(kBazookaClip))
        sound->playSound(platform::AudioClips::get(kBazookaClip));
}

// Called by WeaponController when the reload progress reaches 1. The magazine is filled whatever
// was left: 3 of 12 becomes 12, not 15.
void WeaponHandler::reloaded() {
    play(SoundController::cGUN_COCKING);
    reload = false;
    bullet = bulletCapacity;
}

} // namespace game
