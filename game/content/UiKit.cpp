/*
 * Builds canvases, labels, images, panels, buttons and prompt badges out of scene objects and UI
 * behaviours. All but the canvas start in uiObject, which makes a named child on the UI layer;
 * image and label add what is drawn, and the larger pieces are put together from those two. The
 * references returned point into the scene tree, so callers adjust colour, size or type in place
 * afterwards.
 */
#include "game/content/UiKit.h"

#include "game/ActionPrompt.h"
#include "game/audio/AudioButtons.h"
#include "game/content/art/Palette.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Outline.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <string>

namespace game::ui {

using namespace platform;

SceneObject& canvas(SceneObject& root, int sortOrder) {
    root.layer = kUiLayer;
    root.addBehaviour<Canvas>().sortOrder = sortOrder;
    return root;
}

SceneObject& uiObject(SceneObject& parent, std::string_view name, Vec2 position) {
    SceneObject& o = parent.createChild(std::string(name));
    o.layer = kUiLayer;
    o.transform().setLocalPosition(position);
    return o;
}

UiText& label(SceneObject& parent, std::string_view name, Vec2 position, std::string_view text, float size,
              bool bold, Color color) {
    SceneObject& o = uiObject(parent, name, position);
    auto& t = o.addBehaviour<UiText>(text, size, bold);
    t.color = color;
    t.size = {520, size * 1.4f};
    // A label often lies over a button's face; taking no rays leaves the touch to the button
    // beneath.
    t.raycastTarget = false;
    o.addBehaviour<Outline>();
    return t;
}

UiImage& image(SceneObject& parent, std::string_view name, Vec2 position, std::string_view sprite,
               Vec2 size) {
    SceneObject& o = uiObject(parent, name, position);
    // An empty name skips the atlas lookup and makes an image without a sprite.
    auto& i = o.addBehaviour<UiImage>(sprite.empty() ? nullptr : SpriteAtlas::find(sprite));
    i.size = size;
    return i;
}

UiImage& panel(SceneObject& parent, std::string_view name, Vec2 position, Vec2 size) {
    UiImage& p = image(parent, name, position, "ui/panel", size);
    p.type = UiImage::Type::sliced;
    p.color = Color::white().withAlpha(0.94f);
    return p;
}

UiButton& button(SceneObject& parent, std::string_view name, Vec2 position, std::string_view sprite,
                 std::string_view text, Vec2 size) {
    UiImage& img = image(parent, name, position, sprite, size);
    img.type = UiImage::Type::sliced;
    auto& b = img.object().addBehaviour<UiButton>();
    img.object().addBehaviour<PlaySoundOnClick>();
    UiText& t = label(img.object(), "Text", {0, 4}, text, 30, true);
    // Replaces label's default box of 520 by 42 (30 * 1.4) with the button's own size, so the text
    // is laid out within the face.
    t.size = size;
    return b;
}

UiButton& roundButton(SceneObject& parent, std::string_view name, Vec2 position, std::string_view icon,
                      float diameter) {
    UiImage& round = image(parent, name, position, "ui/buttonRound", {diameter, diameter});
    auto& b = round.object().addBehaviour<UiButton>();
    round.object().addBehaviour<PlaySoundOnClick>();
    // The icon is about half the face: 84 across gives 43.68. It lets touches through to the round
    // image that carries the button.
    image(round.object(), "Icon", {0, 0}, icon, {diameter * 0.52f, diameter * 0.52f}).raycastTarget = false;
    return b;
}

SceneObject& promptBadge(SceneObject& parent, GameAction action, Vec2 position) {
    UiImage& badge = image(parent, "Prompt", position, "ui/abilityShade", {40, 28});
    badge.type = UiImage::Type::sliced;
    badge.raycastTarget = false;
    UiText& t = label(badge.object(), "Text", {0, 1}, "", 18, true, art::kCoin);
    // The box is three times as wide as the 40-pixel badge, so a longer name is not held to the
    // badge's width.
    t.size = {120, 28};
    badge.object().addBehaviour<ActionPrompt>().action = action;
    return badge.object();
}

} // namespace game::ui
