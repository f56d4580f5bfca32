/*
 * Creates the shared interface pieces under a given parent and attaches the behaviours that make
 * them work. Text buttons build on one another: actionButton and sceneButton start from
 * quietButton and add what a press does, and backButton is a sceneButton with fixed settings. A
 * returned button, label or bar fill lets the caller adjust it or add behaviours. The scene-level
 * helpers create their own root objects, and the canvas orders put the loading cover above the
 * popup window.
 */
#include "game/content/screens/ScreenKit.h"

#include "game/content/LevelScene.h"
#include "game/content/ScenePieces.h"
#include "game/content/UiKit.h"
#include "game/content/art/Palette.h"
#include "game/flow/EscapeKey.h"
#include "game/flow/LoadSceneOnClick.h"
#include "game/flow/LoadingController.h"
#include "game/flow/PopupWindow.h"
#include "game/presentation/PanelFades.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <string>

namespace game::screens {

using namespace platform;

UiImage& panel(SceneObject& parent, std::string_view name, Vec2 position, Vec2 size) {
    UiImage& p = ui::panel(parent, name, position, size);
    p.color = Color::white().withAlpha(kPanelAlpha);
    return p;
}

UiButton& quietButton(SceneObject& parent, std::string_view name, Vec2 position, std::string_view sprite,
                      std::string_view text, Vec2 size, float textSize) {
    UiImage& img = ui::image(parent, name, position, sprite, size);
    img.type = UiImage::Type::sliced;
    auto& b = img.object().addBehaviour<UiButton>();
    // Must stay the button's first child: the level boxes reach this text through child(0) to
    // shift it beside the lock.
    UiText& t = ui::label(img.object(), "Text", {0, 3}, text, textSize, true);
    t.size = size;
    return b;
}

UiButton& quietRoundButton(SceneObject& parent, std::string_view name, Vec2 position, std::string_view icon,
                           float diameter) {
    UiImage& round = ui::image(parent, name, position, "ui/buttonRound", {diameter, diameter});
    auto& b = round.object().addBehaviour<UiButton>();
    // At a diameter of 96 the icon is about 50 wide. It ignores raycasts, so a press on it reaches
    // the round button beneath.
    ui::image(round.object(), "Icon", {0, 0}, icon, {diameter * 0.52f, diameter * 0.52f}).raycastTarget =
        false;
    return b;
}

UiButton& actionButton(SceneObject& parent, std::string_view name, Vec2 position, std::string_view sprite,
                       std::string_view text, Vec2 size, ActionOnClick::ActionClick action) {
    UiButton& b = quietButton(parent, name, position, sprite, text, size);
    b.object().addBehaviour<ActionOnClick>().actionClick = action;
    return b;
}

UiButton& sceneButton(SceneObject& parent, std::string_view name, Vec2 position, std::string_view sprite,
                      std::string_view text, Vec2 size, std::string_view scene) {
    UiButton& b = quietButton(parent, name, position, sprite, text, size);
    // Copies the name, so the caller's string_view need not outlive this call.
    b.object().addBehaviour<LoadSceneOnClick>().sceneName = std::string(scene);
    return b;
}

UiText& columnLabel(SceneObject& parent, std::string_view name, Vec2 position, std::string_view text,
                    float size, bool bold, float width, bool rightAligned, Color color) {
    UiText& t = ui::label(parent, name, position, text, size, bold, color);
    t.align = rightAligned ? UiText::Align::right : UiText::Align::left;
    // The pivot makes position the text's outer edge: right-aligned at x 76 with width 56, the
    // label covers 20 to 76.
    t.pivot = {rightAligned ? 1.0f : 0.0f, 0.5f};
    t.size = {width, size * 1.4f};
    return t;
}

SceneObject& bar(SceneObject& parent, std::string_view name, Vec2 position, Vec2 size, Color fillColor,
                 float share) {
    UiImage& back = ui::image(parent, name, position, "ui/barBack", size);
    back.type = UiImage::Type::sliced;
    back.raycastTarget = false;
    UiImage& fill = ui::image(back.object(), "Fill", {-size.x * 0.5f, 0}, "ui/barFill", size);
    fill.type = UiImage::Type::sliced;
    // With its pivot on the left edge, the fill shrinks towards the left: a bar 200 wide at share
    // 0.25 is filled from -100 to -50.
    fill.pivot = {0.0f, 0.5f};
    fill.color = fillColor;
    fill.raycastTarget = false;
    // The share is clamped here, so 1.5 shows as a full bar. A caller that rescales the returned
    // fill must keep to 0..1 itself.
    fill.object().transform().setLocalScale({clamp01(share), 1, 1});
    return fill.object();
}

void coinPanel(SceneObject& canvasRoot) {
    UiImage& p = panel(canvasRoot, "Coin Panel", {140, 670}, {240, 64});
    ui::image(p.object(), "Coin Icon", {-82, 0}, "icon/coin", {40, 40});
    UiText& coins = ui::label(p.object(), "Coins", {-54, -1}, "0", 30, true, art::kCoin);
    // Left-aligned from x -54, so a longer number grows to the right, away from the icon, whose
    // right edge is at -62.
    coins.align = UiText::Align::left;
    coins.pivot = {0.0f, 0.5f};
    coins.size = {170, 42};
    p.object().addBehaviour<CoinCounter>().text = &coins;
}

void backButton(SceneObject& canvasRoot) {
    sceneButton(canvasRoot, "Back", {130, 60}, "ui/button", "BACK", {200, 72}, "Menu");
}

// This function hides the one of the same name in game, so the call inside has to be qualified.
void addPopupWindow(Scene& scene) {
    // The level builder's popup window, so every scene has the same windows and buttons.
    game::addPopupWindow(ui::canvas(scene.createRoot("Popup Canvas"), kPopupOrder));
}

void addLoadingCover(Scene& scene) {
    SceneObject& canvasRoot = ui::canvas(scene.createRoot("Loading Canvas"), kCoverOrder);
    SceneObject& holder = ui::uiObject(canvasRoot, "Loading", {0, 0});
    holder.addBehaviour<LoadingController>();
    UiImage& cover = ui::image(holder, "Cover", {640, 360}, "", {1280, 720});
    cover.color = art::kSkyTop;
    ui::label(cover.object(), "Title", {0, 20}, "NIGHTGUARD", 72, true, art::kCoin).size = {900, 100};
    ui::label(cover.object(), "Line", {0, -60}, "The night draws in...", 28, false);
    // Both fades act on the same cover, so they start disabled and wait to be enabled.
    cover.object().addBehaviour<PanelFadeIn>().setEnabled(false);
    auto& out = cover.object().addBehaviour<PanelFadeOut>();
    out.setEnabled(false);
}

// Returns the key so the caller can add to it, as the title menu does with the settings page's
// Back button.
EscapeKey& addEscapeKey(Scene& scene, EscapeKey::Mode mode) {
    EscapeKey& key = scene.createRoot("Escape Key").addBehaviour<EscapeKey>();
    key.mode = mode;
    return key;
}

} // namespace game::screens
