// The weapons the player carries into a level: at creation it clones one weapon object per
// carried weapon (primary first) into the hand, keeps the one in hand, switches between them,
// forwards fire requests, advances the one shared reload progress and answers the HUD.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace platform {
class SceneObject;
struct Sprite;
class Template;
} // namespace platform

namespace game {

class PlayerAnimationController;
class PlayerStatsHandler;
class WeaponHandler;

class WeaponController : public platform::Behaviour {
  public:
    /// A reload advances by reloadSpeed x this per second and ends at 1.
    static constexpr float kReloadRate = 0.1f;
    /// The slowest reload speed a level accepts; a stats file with 0 or less would never reload.
    static constexpr float kMinReloadSpeed = 1.0f;

    std::vector<platform::Ref<platform::SceneObject>> weapons;
    std::vector<const platform::Template*> weaponsPrefabs;
    int currentSelectedWeapon = 0;
    /// The hand: weapon objects become its children.
    platform::Ref<platform::SceneObject> gunPos;
    platform::Ref<PlayerStatsHandler> pStatsH;
    platform::Ref<PlayerAnimationController> anim; // declared; nothing here uses it
    platform::Ref<WeaponHandler> weaponH;
    /// Reload progress, 0 to 1; one value for the controller, not per weapon.
    float reloadTime = 0.0f;
    /// Where the reload message shows (the player's child 3).
    platform::Ref<platform::SceneObject> reloadMsgPos;

    /// Asks the weapon in hand for a shot; while it reloads, shows the reload message.
    void fireWeapon();
    /// Takes the next carried weapon in hand (the same one when only one is carried).
    void switchWeapon();
    void activeSelectedWeapon(int selected);
    /// Clones the weapon templates into the hand, all inactive but the first.
    void setWeapon();
    const platform::Sprite* getWeaponSprite(int index) const;
    int getTotalBullet() const;
    int getBulletCapacity() const;
    float getReloadTime() const { return reloadTime; }
    /// Starts a reload of the weapon in hand, even with bullets left.
    void reload();
    bool isReloading() const;

    /// Loads the carried weapons' templates and creates the weapon objects.
    void awake() override;
    void lateUpdate() override;

  private:
    WeaponHandler* inHand() const { return weaponH.get(); }
};

} // namespace game
