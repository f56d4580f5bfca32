/*
 * Builds the settings page as a tree of UI objects and, through a second entry point, a whole
 * scene around it. The page can stand in its own scene or be placed on another canvas, and the
 * standalone flag decides who gives the Back button its action. Sound and music share one row
 * builder: a bool chosen there travels down to the switch and the slider, so both halves of a row
 * act on the same channel. The page only creates and wires objects; reacting to clicks and drags
 * is left to the behaviours attached to them.
 */
#include "game/audio/AudioButtons.h"
#include "game/audio/VolumeSlider.h"
#include "game/content/ScenePieces.h"
#include "game/content/UiKit.h"
#include "game/content/art/Palette.h"
#include "game/content/screens/ScreenKit.h"
#include "game/content/screens/Screens.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/SceneNames.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace game::screens {

using namespace platform;

namespace {
// The track, the fill, the knob's start and the slider behaviour all take this width, so changing
// it here keeps them in step.
constexpr float kSliderWidth = 300.0f;

/// An on/off switch: the icon is child 0, the red off sign child 1.
void audioSwitch(SceneObject& parent, const char* name, Vec2 position, std::string_view icon, bool sound) {
    UiButton& b = ui::roundButton(parent, name, position, icon, kThumb);
    UiImage& off = ui::image(b.object(), "Off", {0, 0}, "", {88, 10});
    off.color = art::kDanger;
    // The sign lies over the button, so it must not catch the pointer in the button's place.
    off.raycastTarget = false;
    // Turned by 45 degrees, the 88 by 10 strip becomes a diagonal slash across the icon.
    off.object().transform().setLocalEulerAngles({0, 0, 45});
    b.object().addBehaviour<DisableMusicOnClick>().sound = sound;
}

/// A 0..100 slider beside its switch: track, fill, knob and the number at the right.
void volumeSlider(SceneObject& parent, const char* name, Vec2 position, bool sound) {
    UiImage& track = ui::image(parent, name, position, "ui/barBack", {kSliderWidth, 22});
    track.type = UiImage::Type::sliced;
    UiImage& fill =
        ui::image(track.object(), "Fill", {-kSliderWidth * 0.5f, 0}, "ui/barFill", {kSliderWidth, 22});
    fill.type = UiImage::Type::sliced;
    // With the pivot at the left middle, x = -150 is the fill's left end and its 300 units reach
    // the track's right end at +150. A change of width then moves only the right end.
    fill.pivot = {0.0f, 0.5f};
    fill.color = art::kCoin;
    fill.raycastTarget = false;
    // The knob starts at x = +150, the right end, to agree with the full fill and the text "100".
    UiImage& knob = ui::image(track.object(), "Knob", {kSliderWidth * 0.5f, 0}, "ui/buttonRound", {48, 48});
    knob.raycastTarget = false;
    UiText& value = columnLabel(track.object(), "Value", {kSliderWidth * 0.5f + 100, 0}, "100", 26, true, 60,
                                true, art::kCoin);
    value.raycastTarget = false;
    auto& slider = track.object().addBehaviour<VolumeSlider>();
    slider.sound = sound;
    // The behaviour must be told the same width the images were laid out with, or knob and pointer
    // would disagree.
    slider.width = kSliderWidth;
}

// The label gives only the caption and its object's name; the sound flag alone picks the channel
// and the names of the controls, so the two arguments must match.
void audioRow(SceneObject& panelObject, const char* label, float y, std::string_view icon, bool sound) {
    columnLabel(panelObject, std::string(label) + " Label", {-300, y}, label, 28, true, 140, false);
    audioSwitch(panelObject, sound ? "Sound Button" : "Music Button", {-100, y}, icon, sound);
    volumeSlider(panelObject, sound ? "Sound Volume" : "Music Volume", {110, y}, sound);
}
} // namespace

// With standalone false, Back is created without a listener and does nothing until the caller adds
// one. The returned page is the root through which the caller can reach it.
SceneObject& buildSettingsPage(SceneObject& canvasRoot, bool standalone) {
    SceneObject& page = ui::uiObject(canvasRoot, "Settings Menu", {0, 0});
    UiImage& p = panel(page, "Panel", {640, 360}, {760, 560});
    ui::label(p.object(), "Title", {0, 220}, "SETTINGS", 52, true);
    audioRow(p.object(), "Sound", 110, "icon/sound", true);
    audioRow(p.object(), "Music", -10, "icon/music", false);
    sceneButton(p.object(), "Controls", {-150, -124}, "ui/buttonGreen", "CONTROLS", {260, 72},
                kControlsMenuScene);
    sceneButton(p.object(), "Comfort", {150, -124}, "ui/buttonGreen", "COMFORT", {260, 72},
                kComfortMenuScene);
    // On its own the page's Back leaves for the title menu; on the title menu the caller wires it.
    if (standalone)
        sceneButton(p.object(), "Back", {0, -220}, "ui/button", "BACK", {220, 72}, "Menu");
    else
        ui::button(p.object(), "Back", {0, -220}, "ui/button", "BACK", {220, 72});
    return page;
}

void buildSettingsScene(Scene& scene) {
    addScenePlayers(scene, sound::kMenuMusic);
    addCameraAndBackdrop(scene, "graveyard");
    SceneObject& canvasRoot = ui::canvas(scene.createRoot("Canvas"));
    coinPanel(canvasRoot);
    // Nothing here wires Back afterwards, so the page must be asked for its own scene button.
    buildSettingsPage(canvasRoot, true);
    addPopupWindow(scene);
    addEscapeKey(scene, EscapeKey::Mode::backToMenu);
}

} // namespace game::screens
