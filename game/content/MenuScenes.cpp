/*
 * Builds the title menu, the level list and the armoury in code: each builder adds the music and a
 * backdrop, then a canvas with the coin read-out and its buttons. The title menu keeps its main
 * and settings pages in one scene and swaps them by switching one on and the other off. Moves
 * between scenes go through loadThroughLoader, which hands a scene name to SceneController. The
 * level list and the armoury read LevelManager and WeaponManager once, while being built, so later
 * changes to those records show only when the scene is built again.
 */
#include "game/content/MenuScenes.h"

#include "game/audio/AudioButtons.h"
#include "game/content/LevelScene.h"
#include "game/content/ScenePieces.h"
#include "game/content/UiKit.h"
#include "game/content/art/Figures.h"
#include "game/content/art/Palette.h"
#include "game/content/art/Themes.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneController.h"
#include "game/flow/StateBehaviours.h"
#include "game/presentation/Animator.h"
#include "game/profile/CoinManager.h"
#include "game/profile/LevelManager.h"
#include "game/rewards/AdsController.h"
#include "game/rewards/GetWebData.h"
#include "game/weapons/WeaponManager.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <array>
#include <string>

namespace game {

using namespace platform;

namespace {

constexpr Vec2 kScreenCentre{640, 360};
constexpr Vec2 kBackAt{640, 70};
constexpr Vec2 kBackSize{220, 68};

// The level list: five boxes a row, between the title (y 640) and the top of the Back button.
constexpr int kLevelColumns = 5;
constexpr float kLevelColumnPitch = 160.0f;
constexpr float kLevelRowPitch = 140.0f;
constexpr float kLevelGridTop = 590.0f;
// Works out at 70 + 34 + 16 = 120: the Back button's centre, half its height and a gap of 16.
// Moving or resizing Back therefore moves the grid's lower limit with it.
constexpr float kLevelGridBottom = kBackAt.y + kBackSize.y * 0.5f + 16.0f;
constexpr Vec2 kLevelBoxSize{128, 112};

void loadThroughLoader(std::string name) {
    if (SceneController* loader = SceneController::s.get())
        loader->loadLevelName(name);
}

SceneObject& figure(Scene& scene, const char* name, std::string_view kind, Vec3 position, bool turned,
                    float scale = 1.0f) {
    SceneObject& root = scene.createRoot(name);
    root.transform().setPosition(position);
    root.transform().setLocalScale({scale, scale, 1});
    root.transform().setEulerAngles({0, turned ? 180.0f : 0.0f, 0});
    art::buildFigure(root, kind, 20);
    root.addBehaviour<Animator>().style = art::figureStyle(kind);
    return root;
}

/// The coin read-out of the menus, top left.
void coinPanel(SceneObject& canvasRoot) {
    UiImage& p = ui::panel(canvasRoot, "Coin Panel", {140, 670}, {240, 64});
    ui::image(p.object(), "Coin Icon", {-82, 0}, "icon/coin", {40, 40});
    UiText& coins = ui::label(p.object(), "Coins", {-54, -1}, "0", 30, true, art::kCoin);
    // With the pivot on the left edge, the number starts at x -54, 8 units after the icon's right
    // edge at -62, and grows to the right as it gains digits.
    coins.align = UiText::Align::left;
    coins.pivot = {0.0f, 0.5f};
    coins.size = {170, 42};
    p.object().addBehaviour<CoinCounter>().text = &coins;
}

/// An on/off switch for sound or music: the icon is child 0, the red off sign child 1.
void audioSwitch(SceneObject& parent, const char* name, Vec2 position, std::string_view icon, bool sound) {
    UiButton& b = ui::roundButton(parent, name, position, icon, 96);
    UiImage& off = ui::image(b.object(), "Off", {0, 0}, "", {88, 10});
    off.color = art::kDanger;
    // The sign lies across the button, so it must not take the pointer meant for the button
    // beneath.
    off.raycastTarget = false;
    off.object().transform().setLocalEulerAngles({0, 0, 45});
    b.object().addBehaviour<DisableMusicOnClick>().sound = sound;
}

void buildMainPage(SceneObject& canvasRoot, SceneObject& settings) {
    SceneObject& page = ui::uiObject(canvasRoot, "Main Menu", {0, 0});
    UiText& title = ui::label(page, "Title", {640, 560}, "NIGHTGUARD", 96, true, art::kCoin);
    title.size = {900, 130};
    ui::label(page, "Tagline", {640, 478}, "Hold the line until dawn", 28, false);

    UiButton& play = ui::button(page, "Play", {640, 360}, "ui/button", "PLAY", {320, 84});
    play.addListener([] {
        if (SceneController* loader = SceneController::s.get())
            loader->menu = SceneController::Menu::LevelMenu;
        loadThroughLoader(kLevelMenuScene);
    });
    UiButton& armoury = ui::button(page, "Armoury", {640, 262}, "ui/buttonGreen", "ARMOURY", {320, 76});
    armoury.addListener([] { loadThroughLoader(kWeaponMenuScene); });

    // The listeners run on later clicks, after this function has returned, so they hold Refs and
    // test them instead of keeping plain references to the pages.
    Ref<SceneObject> pageRef(&page), settingsRef(&settings);
    UiButton& options = ui::roundButton(page, "Settings", {1200, 660}, "icon/settings", 84);
    options.addListener([pageRef, settingsRef] {
        if (settingsRef) {
            // The page goes active first, then the panel starts with its centre at y -220: at 400
            // high its top edge is at -20, just below the canvas.
            settingsRef->setActive(true);
            // The panel slides up into place.
            if (SceneObject* panel = settingsRef->findChild("Panel"))
                Tween::moveLocal(*panel, {kScreenCentre.x, -220, 0}, {kScreenCentre.x, kScreenCentre.y, 0},
                                 0.35f, Ease::outBack);
        }
        if (pageRef)
            pageRef->setActive(false);
    });
    UiButton& exit = ui::button(page, "Exit", {640, 172}, "ui/buttonRed", "EXIT", {240, 68});
    exit.addListener([] { Runtime::requestQuit(); });

    // The title drops in and the buttons rise into place as the menu opens.
    Tween::moveLocal(title.object(), {640, 760, 0}, {640, 560, 0}, 0.7f, Ease::outBack);
}

SceneObject& buildSettingsPage(SceneObject& canvasRoot) {
    SceneObject& page = ui::uiObject(canvasRoot, "Settings Menu", {0, 0});
    UiImage& p = ui::panel(page, "Panel", kScreenCentre, {560, 400});
    ui::label(p.object(), "Title", {0, 140}, "SETTINGS", 52, true);
    audioSwitch(p.object(), "Sound Button", {-110, 20}, "icon/sound", true);
    ui::label(p.object(), "Sound Label", {-110, -58}, "Sound", 26, false);
    audioSwitch(p.object(), "Music Button", {110, 20}, "icon/music", false);
    ui::label(p.object(), "Music Label", {110, -58}, "Music", 26, false);
    ui::button(p.object(), "Back", {0, -140}, "ui/button", "BACK", {220, 68});
    return page;
}

/// One line of the armoury: the gun's name, its damage and clip, and its state or its price.
void weaponRow(SceneObject& list, const Weapon& w, float y) {
    UiText& name = ui::label(list, w.name, {-380, y}, w.name, 26, true);
    name.align = UiText::Align::left;
    name.pivot = {0.0f, 0.5f};
    name.size = {260, 36};
    const std::string stats =
        "Damage " + std::to_string(w.damage) + "   Clip " + std::to_string(w.bulletCapacity);
    ui::label(list, w.name + " Stats", {-20, y}, stats, 22, false).size = {300, 36};
    UiText& state = ui::label(list, w.name + " State", {380, y}, "", 24, true);
    state.align = UiText::Align::right;
    state.pivot = {1.0f, 0.5f};
    state.size = {220, 36};
    // A locked gun shows its price: the number's right edge moves to 344, leaving 10 units before
    // the coin, which is 28 wide and starts at 354. The early return keeps the ownership words
    // below from replacing the price.
    if (w.locked) {
        // The price, with the coin after it at the right edge.
        state.setText(static_cast<int>(w.price));
        state.color = art::kCoin;
        state.object().transform().setLocalPosition({344, y, 0});
        ui::image(list, w.name + " Coin", {368, y}, "icon/coin", {28, 28});
        return;
    }
    // equiped is 1 for the gun in hand and 2 for a carried one; an unlocked gun with any other
    // value is merely owned.
    state.setText(w.equiped == 1 ? "in hand" : (w.equiped == 2 ? "carried" : "owned"));
    state.color = art::kSuccess;
}

} // namespace

// Example: level 7 of 20 is in column 1, row 1 of four rows, both counted from 0. The pitch is
// min(140, 358 / 3) = 119.3, so the box's centre is at x 320 + 160 = 480, y 534 - 119.3 = 414.7.
Vec2 levelGridCell(int level, int count) {
    const int rows = (count + kLevelColumns - 1) / kLevelColumns;
    const int column = (level - 1) % kLevelColumns;
    const int row = (level - 1) / kLevelColumns;
    // The rows share the band between the title and the Back button: the first box's top at the
    // band's top, the last box's bottom at most at its bottom.
    const float firstRow = kLevelGridTop - kLevelBoxSize.y * 0.5f;
    const float span = kLevelGridTop - kLevelGridBottom - kLevelBoxSize.y;
    // The full pitch of 140 is used while it fits: three rows need 280 of the 358 units of span.
    // Four are squeezed to 119.3, still more than a box's height of 112; five would get 89.5 and
    // overlap. A single row takes 0, which also avoids dividing by zero.
    const float pitch = rows > 1 ? std::min(kLevelRowPitch, span / static_cast<float>(rows - 1)) : 0.0f;
    const float left = kScreenCentre.x - kLevelColumnPitch * static_cast<float>(kLevelColumns - 1) * 0.5f;
    return {left + static_cast<float>(column) * kLevelColumnPitch,
            firstRow - static_cast<float>(row) * pitch};
}

// Falls back to the first theme for a level the registry doesn't know. The result is a view of
// text owned elsewhere, so it must not be kept longer than that record lives.
std::string_view levelTheme(int level) {
    const LevelInfo* info = LevelRegistry::get().find(level);
    return info ? std::string_view(info->place) : art::levelThemes().front().name;
}

void buildMenuScene(Scene& scene) {
    addScenePlayers(scene, sound::kMenuMusic);
    addCameraAndBackdrop(scene, "graveyard");
    SceneObject& player = figure(scene, "Player", "player", {-9.5f, 0, 0}, true);
    art::attachToHand(*player.findChild("figure"), "gun/pistol");
    SceneObject& zombie = figure(scene, "Zombie", "zombie", {11.0f, 0, 0}, false);
    // Walks between x 6 and 15, which keeps it on the right, away from the player at -9.5; its
    // start at 11 lies inside that range.
    auto& stroll = zombie.addBehaviour<Stroll>();
    stroll.speed = 0.8f;
    stroll.minX = 6.0f;
    stroll.maxX = 15.0f;

    SceneObject& canvasRoot = ui::canvas(scene.createRoot("Canvas"));
    canvasRoot.addBehaviour<ShowBannerOnEnable>();
    coinPanel(canvasRoot);
    SceneObject& settings = buildSettingsPage(canvasRoot);
    buildMainPage(canvasRoot, settings);
    // The settings page starts hidden; its Back button returns to the main page.
    SceneObject* main = canvasRoot.findChild("Main Menu");
    Ref<SceneObject> mainRef(main), settingsRef(&settings);
    // The listener is added here because both pages exist only now. Back lies inside Panel, so the
    // search has to go deeper than the page's direct children.
    settings.find("Back")->getBehaviour<UiButton>()->addListener([mainRef, settingsRef] {
        if (mainRef)
            mainRef->setActive(true);
        if (settingsRef)
            settingsRef->setActive(false);
    });
    settings.setActive(false);

    // The popup carries the rate window and the start-up message fetched from the web.
    addPopupWindow(ui::canvas(scene.createRoot("Popup Canvas"), 10));
    scene.createRoot("Web Data").addBehaviour<GetWebData>();
}

void buildLevelMenuScene(Scene& scene) {
    addScenePlayers(scene, sound::kMenuMusic);
    addCameraAndBackdrop(scene, "oldtown");
    SceneObject& canvasRoot = ui::canvas(scene.createRoot("Canvas"));
    coinPanel(canvasRoot);
    ui::label(canvasRoot, "Title", {640, 640}, "CHOOSE A LEVEL", 56, true);

    LevelManager* levels = LevelManager::s.get();
    for (int level = 1; level <= kLevelCount; ++level) {
        const Vec2 at = levelGridCell(level, kLevelCount);
        // Without a LevelManager the list is still built, from records made here with a zero and
        // with level 1 set apart from the rest.
        const Level record = levels ? levels->getLevel(level) : Level(level, level != 1, 0);
        UiImage& box = ui::panel(canvasRoot, "Level " + std::to_string(level), at, kLevelBoxSize);
        auto& b = box.object().addBehaviour<UiButton>();
        box.object().addBehaviour<PlaySoundOnClick>();
        // A locked box gets a padlock but no number, best score or listener; continue skips all
        // three.
        if (record.locked) {
            ui::image(box.object(), "Lock", {0, 4}, "icon/lock", {52, 52}).raycastTarget = false;
            b.interactable = false;
            continue;
        }
        ui::label(box.object(), "Number", {0, 14}, std::to_string(level), 44, true, art::kCoin).size = {120,
                                                                                                        60};
        UiText& best =
            ui::label(box.object(), "Best", {0, -32}, "Best " + std::to_string(record.score), 20, false);
        best.size = {120, 30};
        // level is captured by value, as the loop variable is gone when the click comes. The
        // choice is stored before the load is requested, and the manager is looked up again rather
        // than kept from build time.
        b.addListener([level] {
            if (LevelManager* store = LevelManager::s.get())
                store->selectedLevel = level;
            loadThroughLoader(levelSceneName(level));
        });
    }
    ui::button(canvasRoot, "Back", kBackAt, "ui/button", "BACK", kBackSize).addListener([] {
        loadThroughLoader(kMenuScene);
    });
}

void buildWeaponMenuScene(Scene& scene) {
    addScenePlayers(scene, sound::kMenuMusic);
    addCameraAndBackdrop(scene, "oldtown");
    SceneObject& canvasRoot = ui::canvas(scene.createRoot("Canvas"));
    coinPanel(canvasRoot);
    ui::label(canvasRoot, "Title", {640, 640}, "ARMOURY", 56, true);
    UiImage& list = ui::panel(canvasRoot, "Weapons", {640, 350}, {820, 430});
    if (WeaponManager* store = WeaponManager::s.get()) {
        float y = 178.0f;
        for (const Weapon& w : store->weapons) {
            weaponRow(list.object(), w, y);
            // Nine rows fit the panel: the ninth is at 178 - 8 * 44 = -174, while a tenth at -218
            // would fall past the bottom edge at -215.
            y -= 44.0f;
        }
    }
    ui::button(canvasRoot, "Back", {640, 70}, "ui/button", "BACK", {220, 68}).addListener([] {
        loadThroughLoader(kMenuScene);
    });
}

} // namespace game
