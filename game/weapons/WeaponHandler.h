// The live numbers of one weapon object (bullets, capacity, fire rate, damage): it keeps the
// fire rate on game time, launches projectiles from the projectile pool, plays the gun's sound
// and starts a reload when the magazine runs dry.
//
// The weapon object's children: 0 the picture, 1 the muzzle point, 2 and 3 (optional, both or
// neither) muzzle flashes that switch themselves off.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class SceneObject;
}

namespace game {

class PlayerAnimationController;

class WeaponHandler : public platform::Behaviour {
  public:
    enum class BulletType { normal = 0, tripple = 1, bazzoka = 2, laser = 3 };
    /// The shot sound; bazooka has a launch of its own, every other value plays barreta's.
    enum class GunSound { barreta = 0, uzi, shotgun, pindadS22, mp45, mp4a, ak47, laser, bazooka };

    platform::Ref<platform::SceneObject> theBullet; // declared; nothing reads it
    BulletType bulletType = BulletType::normal;
    std::string name; // the catalogue name, shown by the HUD
    int bulletCapacity = 0;
    int bullet = 0;
    float fireRate = 0.0f; // seconds between shots
    int damage = 0;
    bool reload = false; // reloading: it cannot shoot
    GunSound gunSound = GunSound::barreta;
    platform::Ref<PlayerAnimationController> anim;
    platform::Vec3 gunMouthPos{};
    float nextRate = 0.0f; // game time after which the next shot may leave

    /// The pool slot a projectile type launches.
    static int bulletSlot(BulletType type);
    /// The sound player's clip for a gun sound (bazooka: -1, its own clip).
    static int soundClip(GunSound sound);
    static std::optional<BulletType> bulletTypeFromName(std::string_view text);
    static std::optional<GunSound> gunSoundFromName(std::string_view text);

    void fire();
    void reloaded();
    void instantiateBullet();
    void playGunSound();

    /// Takes the catalogue's numbers and fills the magazine on the weapon's first activation, so a
    /// weapon switched to and fired in the same frame already has its bullets.
    void awake() override;
    /// Takes the player's animation again from the root.
    void onEnable() override;

  private:
    platform::SceneObject* muzzle() const;
};

} // namespace game
