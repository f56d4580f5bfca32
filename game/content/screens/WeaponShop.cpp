/*
 * Builds the armoury scene: a table with one row per weapon in the store, and a hidden window for
 * upgrading a chosen weapon. The table and the window are separate builders that meet only at
 * click time, when a row's Upgrade button looks the window up and passes it the weapon's name.
 * Much of the layout is a contract with behaviours that find their parts by child index, so the
 * order in which children are created matters as much as their positions. The weapon store has to
 * exist before the rows are built, since they are made once from its list.
 */
#include "game/audio/AudioButtons.h"
#include "game/content/ScenePieces.h"
#include "game/content/UiKit.h"
#include "game/content/art/Palette.h"
#include "game/content/screens/ScreenKit.h"
#include "game/content/screens/Screens.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/weapons/GetWeaponInfo.h"
#include "game/weapons/UpgradeWindow.h"
#include "game/weapons/WeaponButtons.h"
#include "game/weapons/WeaponList.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponStatBar.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <array>
#include <string>

namespace game::screens {

using namespace platform;

namespace {
constexpr float kRowWidth = 1080.0f;

// One stat column, read twice: x places both the heading above the table and the value with its
// bar in each row, so they stay aligned. The full and inverse values are handed on to
// WeaponStatBar, and only the fire rate sets inverse.
struct StatColumn {
    const char* heading;
    float x;
    float full;
    bool inverse;
    Color color;
};
// Damage, clip and fire rate, in the stats group's child order.
constexpr std::array<StatColumn, 3> kStatColumns{{
    {"DAMAGE", -150.0f, 160.0f, false, art::kDanger},
    {"CLIP", 5.0f, 45.0f, false, art::kCoin},
    {"FIRE RATE", 160.0f, 0.1f, true, art::kSuccess},
}};

// B is the behaviour that carries out the click; the template saves repeating the look and the
// click sound for each action. The button is 6 units lower than the row's pitch, so at 50 it is 44
// high, inside the row's 46.
template <class B>
UiButton& shopButton(SceneObject& row, const char* name, float x, float height, const char* sprite,
                     const char* text, float width) {
    UiButton& b = quietButton(row, name, {x, 0}, sprite, text, {width, height - 6}, 22);
    b.object().addBehaviour<PlaySoundOnClick>();
    b.object().addBehaviour<B>();
    return b;
}

// The columns are added in table order, which fixes their child indices. Each bar behaviour is
// pointed at the number text beside it, so the text serves as its source and both must live in the
// same column.
void statsGroup(SceneObject& row) {
    SceneObject& stats = ui::uiObject(row, "Stats", {0, 0});
    for (const StatColumn& c : kStatColumns) {
        SceneObject& column = ui::uiObject(stats, c.heading, {c.x, 0});
        UiText& number = columnLabel(column, "Value", {-20, 0}, "0", 22, true, 70, true);
        SceneObject& fill = bar(column, "Bar", {35, 0}, {80, 14}, c.color, 0.0f);
        auto& statBar = column.addBehaviour<WeaponStatBar>();
        statBar.source = &number;
        statBar.fill = &fill;
        statBar.full = c.full;
        statBar.inverse = c.inverse;
    }
}

/// One row; children in the order the row behaviour expects (see GetWeaponInfo).
void weaponRow(SceneObject& container, const Weapon& w, float y, float height) {
    // The row image is 4 units lower than the pitch, which leaves a thin gap between neighbouring
    // rows.
    UiImage& row = ui::image(container, w.name, {0, y}, "", {kRowWidth, height - 4});
    row.color = Color::hex(0x2a2447, 0.9f);
    row.raycastTarget = false;
    columnLabel(row.object(), "Name", {-500, 0}, w.name, 24, true, 170, false);                  // 0
    UiImage& marker = ui::image(row.object(), "Equip Marker", {-526, 0}, "", {10, height - 10}); // 1
    marker.raycastTarget = false;
    UiImage& gun = ui::image(row.object(), "Picture", {-268, 0}, "", {96, height - 12}); // 2
    gun.sprite = WeaponList::weaponPicture(w.name);
    gun.raycastTarget = false;
    ui::image(row.object(), "Coin", {352, 0}, "icon/coin", {26, 26}).raycastTarget = false; // 3
    // Buy spans x 375 to 525 and Upgrade 405 to 535, while Carry covers the coin at 352. These
    // controls share space, so a row reads properly only when the ones that do not apply are
    // hidden.
    UiButton& buy = shopButton<BuyWeaponOnClick>(row.object(), "Buy", 450, height, "ui/buttonGreen", "BUY",
                                                 150); // 4
    // The price is a child of Buy, so it follows the button and takes no index in the row. Its x
    // of -114 comes to 336 in the row, just left of the coin.
    columnLabel(buy.object(), "Price", {-114, 0}, "0", 24, true, 120, true, art::kCoin);
    ui::image(row.object(), "Lock", {-335, 0}, "icon/lock", {26, 26}).raycastTarget = false;            // 5
    shopButton<EquipWeaponOnClick>(row.object(), "Carry", 322, height, "ui/buttonGreen", "CARRY", 140); // 6
    UiButton& upgrade =
        quietButton(row.object(), "Upgrade", {470, 0}, "ui/button", "UPGRADE", {130, height - 6},
                    20); // 7
    upgrade.object().addBehaviour<PlaySoundOnClick>();
    // The listener outlives this call, so it keeps its own copy of the name and not a reference to
    // the weapon.
    const std::string name = w.name;
    upgrade.addListener([name] {
        // The window is looked up at the click because the shop builds it after the rows; with no
        // window the listener does nothing.
        if (UpgradeWindow* window = UpgradeWindow::s.get())
            window->show(name);
    });
    statsGroup(row.object()); // 8
    row.object().addBehaviour<GetWeaponInfo>().weaponName = w.name;
}

// The first four children are numbered for UpgradeWindow, so anything new belongs after them, as
// the coin does.
void upgradeSection(SceneObject& panelObject, const char* name, float y) {
    SceneObject& section = ui::uiObject(panelObject, name, {0, y});
    columnLabel(section, "Caption", {-300, 0}, name, 26, true, 180, false);                     // 0
    columnLabel(section, "Value", {-40, 0}, "0", 26, true, 100, true, art::kCoin);              // 1
    columnLabel(section, "Level", {90, 0}, "Lvl. 0/0", 22, false, 110, true);                   // 2
    UiText& cost = columnLabel(section, "Cost", {200, 0}, "0", 24, true, 90, true, art::kCoin); // 3
    (void)cost;
    ui::image(section, "Coin", {218, 0}, "icon/coin", {24, 24}).raycastTarget = false;
}
} // namespace

// Lays the rows out around centre, whatever their number. Without a store it still creates the
// headings and the empty row container, then returns.
void buildWeaponRows(SceneObject& parent, Vec2 centre, float rowHeight) {
    SceneObject& headings = ui::uiObject(parent, "Headings", centre);
    const WeaponManager* store = WeaponManager::s.get();
    const float count = store ? static_cast<float>(store->weapons.size()) : 0.0f;
    // Half the distance between the first and last row centres. Three weapons at a height of 50
    // give 50, so the rows sit at 50, 0 and -50 and the headings at 50 + 25 + 14 = 89.
    const float top = (count - 1.0f) * rowHeight * 0.5f;
    for (const StatColumn& c : kStatColumns)
        ui::label(headings, c.heading, {c.x - 8, top + rowHeight * 0.5f + 14}, c.heading, 18, true,
                  art::kCoin)
            .size = {160, 24};
    SceneObject& container = ui::uiObject(parent, "Weapon Rows", centre);
    container.addBehaviour<EquipColorInfo>();
    if (!store)
        return;
    float y = top;
    for (const Weapon& w : store->weapons) {
        weaponRow(container, w, y, rowHeight);
        y -= rowHeight;
    }
}

void buildUpgradeWindow(SceneObject& canvasRoot) {
    SceneObject& root = ui::uiObject(canvasRoot, "Upgrade Window", {0, 0});
    // The behaviour sits on the root, which is left active; only the backdrop and the panel below
    // it are switched off.
    auto& window = root.addBehaviour<UpgradeWindow>();
    UiImage& dim = ui::image(root, "Backdrop", {640, 360}, "", {1280, 720}); // 0
    dim.color = Color::hex(0x0b0a16, 0.72f);
    UiImage& p = panel(root, "Panel", {640, 360}, {720, 460});                  // 1
    ui::label(p.object(), "Title", {0, 180}, "UPGRADE", 34, false, art::kCoin); // 0
    ui::label(p.object(), "Name", {0, 130}, "", 44, true);                      // 1
    upgradeSection(p.object(), "Damage", 50);                                   // 2
    upgradeSection(p.object(), "Clip", -20);                                    // 3
    upgradeSection(p.object(), "Fire Rate", -90);                               // 4
    // The buttons come after the sections so that panel children 0 to 4 keep their indices, and
    // each y repeats its section's y. Only the first entry names its tuple type; the others are
    // converted to it.
    for (auto [name, y, kind] :
         {std::tuple{"Damage", 50.0f, 0}, {"Clip", -20.0f, 1}, {"Fire Rate", -90.0f, 2}}) {
        UiButton& b = quietButton(p.object(), std::string(name) + " Upgrade", {290, y}, "ui/buttonGreen", "+",
                                  {96, 60}, 34);
        b.object().addBehaviour<PlaySoundOnClick>();
        if (kind == 0)
            b.object().addBehaviour<UpgradeWeaponDamageOnClick>();
        else if (kind == 1)
            b.object().addBehaviour<UpgradeWeaponBulletOnClick>();
        else
            b.object().addBehaviour<UpgradeFireRateOnClick>();
    }
    // The listener holds a Ref and tests it before closing, so it does not depend on the window
    // still being there.
    Ref<UpgradeWindow> ref(&window);
    ui::button(p.object(), "Close", {0, -180}, "ui/button", "DONE", {200, 68}).addListener([ref] {
        if (ref)
            ref->close();
    });
    // Both parts start hidden, and they are switched off only once all their children and
    // listeners are in place.
    dim.object().setActive(false);
    p.object().setActive(false);
}

void buildWeaponShopScene(Scene& scene) {
    addScenePlayers(scene, sound::kMenuMusic);
    addCameraAndBackdrop(scene, "oldtown");
    SceneObject& canvasRoot = ui::canvas(scene.createRoot("Canvas"));
    coinPanel(canvasRoot);
    ui::label(canvasRoot, "Title", {640, 660}, "ARMOURY", 56, true);
    UiImage& list = panel(canvasRoot, "Weapons", {640, 345}, {1140, 520});
    // At 50 a row, nine weapons reach from 211 down to -239 around the panel's centre, with the
    // headings at 225. That nearly fills the half height of 260, so a longer list needs a smaller
    // row height.
    buildWeaponRows(list.object(), {0, -14}, 50);
    backButton(canvasRoot);
    buildUpgradeWindow(canvasRoot);
    addPopupWindow(scene);
    addEscapeKey(scene, EscapeKey::Mode::backToMenu);
}

} // namespace game::screens
