// The weapon HUD: the switch button with the picture and name of the weapon in hand, the
// bullets text ("7/12"), the reload bar over the character and the reload button. Each reads or
// drives the player's WeaponController.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string_view>

namespace platform {
class SceneObject;
struct Sprite;
class UiButton;
class UiText;
} // namespace platform

namespace game {

class WeaponController;

/// The controller of the object tagged "Player", if there is one.
WeaponController* playerWeaponController();

/// Children: 0 and 1 the pictures of carried weapons 0 and 1, 2 and 3 their names; child 2 reads
/// "GUN" until the names are filled in.
class WeaponUISwitcher : public platform::Behaviour {
  public:
    int selected = 0;
    platform::Ref<WeaponController> weaponC;
    platform::Ref<platform::UiButton> button;
    bool spriteLoaded = false;

    void click();
    void switchWeaponUI(int index);
    void setGunImg(int index, const platform::Sprite* sprite, std::string_view name);
    void disableAll();

    void start() override;
    void lateUpdate() override;

  private:
    void show(int child, bool on);
};

class GetTotalBullet : public platform::Behaviour {
  public:
    platform::Ref<WeaponController> weaponC;
    platform::Ref<platform::UiText> text;

    void start() override { find(); }
    void onEnable() override { find(); }
    void lateUpdate() override;

  private:
    void find();
    char m_buffer[24] = {};
};

/// On a bar under the player object: child 0 the background, child 1 the fill (scaled in x).
class ReloadBarController : public platform::Behaviour {
  public:
    float value = 0.0f;
    platform::Ref<platform::SceneObject> fillBar;
    platform::Ref<WeaponController> weaponC;

    void start() override;
    void lateUpdate() override;

  private:
    void showBar(bool on);
};

class ReloadOnClick : public platform::Behaviour {
  public:
    platform::Ref<WeaponController> wep;
    platform::Ref<platform::UiButton> button;

    void start() override;
    void click();
};

} // namespace game
