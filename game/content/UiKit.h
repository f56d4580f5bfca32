// Building blocks for authored screens: labels with a dark outline, images, sliced panels and
// buttons on the 1280x720 reference canvas, in the look of the art direction.
#pragma once

#include "game/Controls.h"
#include "platform/core/Math.h"
#include "platform/physics/Layers.h"

#include <string_view>

namespace platform {
class SceneObject;
class UiButton;
class UiImage;
class UiText;
} // namespace platform

namespace game::ui {

/// The layer named "UI".
inline constexpr int kUiLayer = platform::Layers::kUI;

/// A canvas root object drawn in `sortOrder`.
platform::SceneObject& canvas(platform::SceneObject& root, int sortOrder = 0);
platform::SceneObject& uiObject(platform::SceneObject& parent, std::string_view name,
                                platform::Vec2 position);
platform::UiText& label(platform::SceneObject& parent, std::string_view name, platform::Vec2 position,
                        std::string_view text, float size, bool bold,
                        platform::Color color = platform::Color::white());
platform::UiImage& image(platform::SceneObject& parent, std::string_view name, platform::Vec2 position,
                         std::string_view sprite, platform::Vec2 size);
/// A rounded, rimmed panel.
platform::UiImage& panel(platform::SceneObject& parent, std::string_view name, platform::Vec2 position,
                         platform::Vec2 size);
/// A text button on a sliced sprite ("ui/button", "ui/buttonGreen", "ui/buttonRed"); its text is
/// child 0, named "Text". It plays the click sound when clicked.
platform::UiButton& button(platform::SceneObject& parent, std::string_view name, platform::Vec2 position,
                           std::string_view sprite, std::string_view text, platform::Vec2 size);
/// A round icon button; the icon is child 0.
platform::UiButton& roundButton(platform::SceneObject& parent, std::string_view name, platform::Vec2 position,
                                std::string_view icon, float diameter = 84.0f);

/// A small dark badge naming what asks for `action` on the device in use ("Q", "Y"); hidden for
/// touch. Its text is child 0.
platform::SceneObject& promptBadge(platform::SceneObject& parent, GameAction action, platform::Vec2 position);

/// A touch on a button's face counts over at least this many reference pixels each way, so small
/// art still takes a thumb.
inline constexpr float kMinimumHitSize = 96.0f;

} // namespace game::ui
