// Pieces the authored screens share, built on the UI kit: buttons wired to the menu behaviours,
// the coin read-out, the popup window, the loading cover, the back button and numbers shown as
// bars. Every screen of the game is drawn from these, so they keep one look.
#pragma once

#include "game/flow/ActionOnClick.h"
#include "game/flow/EscapeKey.h"
#include "platform/core/Math.h"

#include <string_view>

namespace platform {
class Scene;
class SceneObject;
class UiButton;
class UiImage;
class UiText;
} // namespace platform

namespace game::screens {

/// Panels are drawn this opaque, so their text reads over any backdrop.
inline constexpr float kPanelAlpha = 1.0f;
/// The smallest side of a button meant for a thumb, in reference pixels.
inline constexpr float kThumb = 96.0f;
/// Canvas orders: screens, then the popup window, then the loading cover.
inline constexpr int kPopupOrder = 40;
inline constexpr int kCoverOrder = 60;

platform::UiImage& panel(platform::SceneObject& parent, std::string_view name, platform::Vec2 position,
                         platform::Vec2 size);
/// A text button without a click sound of its own (its behaviour plays the click).
platform::UiButton& quietButton(platform::SceneObject& parent, std::string_view name, platform::Vec2 position,
                                std::string_view sprite, std::string_view text, platform::Vec2 size,
                                float textSize = 30.0f);
/// A round icon button without a click sound of its own.
platform::UiButton& quietRoundButton(platform::SceneObject& parent, std::string_view name,
                                     platform::Vec2 position, std::string_view icon, float diameter);
platform::UiButton& actionButton(platform::SceneObject& parent, std::string_view name,
                                 platform::Vec2 position, std::string_view sprite, std::string_view text,
                                 platform::Vec2 size, ActionOnClick::ActionClick action);
/// A button that saves the wallet and the stats and loads `scene` half a second later.
platform::UiButton& sceneButton(platform::SceneObject& parent, std::string_view name, platform::Vec2 position,
                                std::string_view sprite, std::string_view text, platform::Vec2 size,
                                std::string_view scene);
/// A label placed by its left (align left) or right edge (align right) at `position`.
platform::UiText& columnLabel(platform::SceneObject& parent, std::string_view name, platform::Vec2 position,
                              std::string_view text, float size, bool bold, float width, bool rightAligned,
                              platform::Color color = platform::Color::white());
/// A bar whose child "Fill" is scaled in x to the share shown; returns the fill.
platform::SceneObject& bar(platform::SceneObject& parent, std::string_view name, platform::Vec2 position,
                           platform::Vec2 size, platform::Color fillColor, float share);

/// The coin read-out at the top left.
void coinPanel(platform::SceneObject& canvasRoot);
/// The "BACK" button at the bottom left: saves and loads "Menu".
void backButton(platform::SceneObject& canvasRoot);
/// The scene's popup window (message, exit confirmation, rate and reward windows) on its own canvas.
void addPopupWindow(platform::Scene& scene);
/// The cover the scene starts behind, fading away once the scene is up.
void addLoadingCover(platform::Scene& scene);
/// Escape goes back: a level pauses, a screen returns to "Menu", the title menu asks to quit.
EscapeKey& addEscapeKey(platform::Scene& scene, EscapeKey::Mode mode);

} // namespace game::screens
