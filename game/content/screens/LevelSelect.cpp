/*
 * Builds the level menu: a level grid, a weapons panel and a hero page share one place on the
 * canvas, with tabs above them and the Back and Next buttons below. The three steps are built
 * first, because tabsAndSelector needs their objects to pair them with the tabs. Weapons and hero
 * are then switched off, so the grid shows first. buildLevelSelect fills a canvas it is given,
 * while buildLevelSelectScene makes the whole scene around it.
 */
#include "game/audio/AudioButtons.h"
#include "game/content/MenuScenes.h"
#include "game/content/ScenePieces.h"
#include "game/content/UiKit.h"
#include "game/content/art/Palette.h"
#include "game/content/screens/ScreenKit.h"
#include "game/content/screens/Screens.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/ButtonSelector.h"
#include "game/flow/LevelBox.h"
#include "game/flow/PlayOnClick.h"
#include "game/profile/LevelManager.h"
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
using Action = ActionOnClick::ActionClick;

constexpr int kColumns = 5;
constexpr Vec2 kBoxSize{176, 118};
// Box size plus a gap of 20 across and 16 down. Five columns take 4 * 196 + 176 = 960 of the
// step's 1140 width.
constexpr Vec2 kBoxStep{196, 134};
constexpr Vec2 kStepCentre{640, 338};
constexpr Vec2 kStepSize{1140, 452};
constexpr float kTabY = 632;
constexpr std::array<const char*, 3> kTabs{"1  LEVEL", "2  WEAPONS", "3  HERO"};

// Without a LevelManager, level 1 is open and the others are locked, so the menu can still be
// built.
bool storedLocked(int level) {
    LevelManager* store = LevelManager::s.get();
    return store ? store->getLevel(level).locked : level != 1;
}

/// A level box: 0 the title, 1 the button (its text as child 0), 2 the rating, then a lock sign.
void levelBox(SceneObject& grid, int level) {
    const int column = (level - 1) % kColumns;
    const int row = (level - 1) / kColumns;
    // Offsets from the grid's centre, for five columns and three rows: level 1 lands at {-392,
    // 134}, level 8 at {0, 0}, level 15 at {392, -134}.
    const Vec2 at{(static_cast<float>(column) - 2.0f) * kBoxStep.x,
                  (1.0f - static_cast<float>(row)) * kBoxStep.y};
    UiImage& box = panel(grid, "Level Box " + std::to_string(level), at, kBoxSize);
    // The box's backing answers a press on a locked level with a shake.
    auto& backing = box.object().addBehaviour<UiButton>();
    // The backing sits on the box itself, so a smaller press scale would shrink the box's contents
    // too.
    backing.pressedScale = 1.0f;
    columnLabel(box.object(), "Title", {-76, 30}, "Level", 24, true, 116, false);
    UiButton& play = quietButton(box.object(), "Button", {0, -28}, "ui/buttonGreen", "PLAY", {150, 46}, 22);
    play.object().addBehaviour<PlaySoundOnClick>();
    UiText& rating = columnLabel(box.object(), "Rating", {76, 30}, "?", 30, true, 56, true, art::kCoin);
    (void)rating;
    auto& lb = box.object().addBehaviour<LevelBox>();
    lb.level = level;
    // The listener outlives this call, so it holds a Ref by value and tests it before use.
    Ref<LevelBox> ref(&lb);
    backing.addListener([ref] {
        if (ref)
            ref->refuse();
    });
    // Read once, while the box is built; a level unlocked later does not pass through here again.
    if (storedLocked(level)) {
        // A locked box's own button lets the press through to the backing, which shakes.
        play.getBehaviour<UiImage>()->raycastTarget = false;
        play.getBehaviour<UiImage>()->setSprite("ui/button");
        // quietButton put the text at {0, 3}, so this moves it 14 to the right at the same height,
        // leaving room for the lock at x -69 to -43.
        play.object().child(0)->transform().setLocalPosition({14, 3, 0});
        ui::image(box.object(), "Lock", {-56, -28}, "icon/lock", {26, 26}).raycastTarget = false;
    }
}

SceneObject& levelStep(SceneObject& canvasRoot) {
    UiImage& list = panel(canvasRoot, "Level List", kStepCentre, kStepSize);
    SceneObject& grid = ui::uiObject(list.object(), "Grid", {0, 0});
    for (int level = 1; level <= kLevelCount; ++level)
        levelBox(grid, level);
    // Last, so the boxes keep child numbers 0..14 and the marker draws over its box.
    UiImage& marker = ui::image(grid, "Selected Marker", {0, 0}, "", kBoxSize + Vec2{10, 10});
    marker.color = art::kCoin.withAlpha(0.16f);
    // The marker covers a whole box, so as a raycast target it would take the presses meant for
    // that box's button.
    marker.raycastTarget = false;
    marker.object().addBehaviour<MoveOnSelectedLevel>();
    return list.object();
}

SceneObject& weaponsStep(SceneObject& canvasRoot) {
    UiImage& p = panel(canvasRoot, "Weapons Step", kStepCentre, kStepSize);
    buildWeaponRows(p.object(), {0, -10}, 44);
    return p.object();
}

SceneObject& heroStep(SceneObject& canvasRoot) {
    SceneObject& step = ui::uiObject(canvasRoot, "Hero Step", kStepCentre);
    buildCharacterPage(step);
    return step;
}

// The panels must come in the order of kTabs, since tab i is paired with panels[i]. Tabs sit at x
// 420, 640 and 860, and the highlight starts just below the first.
void tabsAndSelector(SceneObject& canvasRoot, std::array<SceneObject*, 3> panels) {
    SceneObject& tabs = ui::uiObject(canvasRoot, "Tabs", {0, 0});
    UiImage& highlight = ui::image(tabs, "Selector", {420, kTabY - 36}, "ui/barFill", {210, 10});
    highlight.type = UiImage::Type::sliced;
    highlight.color = art::kCoin;
    auto& selector = highlight.object().addBehaviour<ButtonSelector>();
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        UiImage& tab = panel(tabs, std::string("Tab ") + std::to_string(i + 1),
                             {420.0f + 220.0f * static_cast<float>(i), kTabY}, {210, 56});
        ui::label(tab.object(), "Text", {0, 2}, kTabs[i], 26, true).size = {200, 40};
        selector.sel.push_back({&tab.object(), panels[i]});
    }
}
} // namespace

void buildLevelSelect(SceneObject& canvasRoot) {
    coinPanel(canvasRoot);
    SceneObject& levels = levelStep(canvasRoot);
    SceneObject& weapons = weaponsStep(canvasRoot);
    SceneObject& hero = heroStep(canvasRoot);
    weapons.setActive(false);
    hero.setActive(false);
    tabsAndSelector(canvasRoot, {&levels, &weapons, &hero});

    actionButton(canvasRoot, "Back", {130, 60}, "ui/button", "BACK", {200, 72}, Action::MainMenu);
    UiText& chosen = ui::label(canvasRoot, "Selected Level", {640, 60}, "Level 1", 34, true, art::kCoin);
    chosen.object().addBehaviour<GetSelectedLevel>();
    UiButton& play = quietButton(canvasRoot, "Play", {1130, 60}, "ui/buttonGreen", "Next", {220, 80}, 32);
    play.object().addBehaviour<PlaySoundOnClick>();
    play.object().addBehaviour<PlayOnClick>();
    // Built last, so the window draws over the steps and buttons of the same canvas.
    buildUpgradeWindow(canvasRoot);
}

void buildLevelSelectScene(Scene& scene) {
    addScenePlayers(scene, sound::kMenuMusic);
    addCameraAndBackdrop(scene, "oldtown");
    SceneObject& canvasRoot = ui::canvas(scene.createRoot("Canvas"));
    buildLevelSelect(canvasRoot);
    addPopupWindow(scene);
    addLoadingCover(scene);
    addEscapeKey(scene, EscapeKey::Mode::backToMenu);
}

} // namespace game::screens
