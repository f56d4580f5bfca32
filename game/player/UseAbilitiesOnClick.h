// An ability button of the level HUD: "grenade", "mine" or "shield". Every ability starts a level
// charging; when its cool-down meter fills the button becomes usable, and a click throws the
// grenade, lays the mine or raises the shield, and starts the charge again. A locked ability (or
// a name the abilities store does not know) stays unusable for the whole level, even if the
// player levels up during it.
//
// Children by index: 0 the ready effect (on when the meter fills), 1 the holder of the cool-down
// mask (its first child carries the MaskingController), 2 the icon, 3 the lock sign.
//
// A click only acts while the level is in play: a won, lost or paused level stays as it is.
#pragma once

#include "game/Controls.h"
#include "game/player/PlayerAbilities.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/input/Input.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class SceneObject;
class UiButton;
} // namespace platform

namespace game {

class MaskingController;

class UseAbilitiesOnClick : public platform::Behaviour {
  public:
    static constexpr std::size_t kReadyChild = 0;
    static constexpr std::size_t kMaskHolderChild = 1;
    static constexpr std::size_t kIconChild = 2;
    static constexpr std::size_t kLockChild = 3;
    /// The player object's child that is the shield.
    static constexpr std::size_t kShieldChild = 5;
    /// The abilities the game knows, in the order of their buttons.
    static constexpr std::string_view kAbilities[] = {"grenade", "mine", "shield"};

    std::string abilitiesName; // "grenade", "mine" or "shield"
    platform::Ref<MaskingController> maskC;
    std::optional<PlayerAbilities> playerAbilities; // the snapshot taken at the first start
    bool enable = false;                            // the ability may be used now
    platform::Ref<platform::SceneObject> player;    // tagged "Player"
    platform::Ref<platform::UiButton> button;
    /// The desktop key that clicks the button (none by default).
    std::optional<platform::Key> hotkey;
    /// Times the ability was used in this level (the run report counts them).
    int uses = 0;

    /// The button of an ability in the current scene, or null.
    static UseAbilitiesOnClick* find(std::string_view abilitiesName);
    /// The bound action of an ability (its rebindable key and its controller button), if known.
    static std::optional<GameAction> actionOf(std::string_view abilitiesName);
    /// Whether the ability is ready and the level in play: what a click needs to act.
    bool usable() const;
    bool locked() const { return m_locked; }

    /// Uses the ability if it is ready and the level is in play; then the charge starts again.
    void click();
    /// The meter is full: the button may be used.
    void enableButton();
    void disableButton();

    /// Makes room in the list of buttons while the scene is built (start runs in play).
    UseAbilitiesOnClick();
    /// Registers the click, finds the player, takes the snapshot and starts charging (or locks).
    void start() override;
    /// Reads the hotkey.
    void update() override;
    void onDestroy() override;

  private:
    void lock();
    void useAbility();

    bool m_locked = false;
    std::optional<GameAction> m_action;            // the bound action of abilitiesName, found at start
    static constexpr std::size_t kButtonsHeld = 8; // a level has three
    static inline std::vector<UseAbilitiesOnClick*> s_buttons;
};

} // namespace game
