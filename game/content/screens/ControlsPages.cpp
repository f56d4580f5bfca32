/*
 * Builds the two settings scenes, one for key bindings and touch aim, the other for comfort
 * options. Each starts with settingsPanel, adds its rows to the panel it returns and then calls
 * finishSettingsPanel. The rows hold no setting themselves: a row attaches a behaviour and tells
 * it which action or settings key it stands for. The texts given to buttons and values are only
 * what they show at first.
 */
#include "game/Comfort.h"
#include "game/Controls.h"
#include "game/content/ScenePieces.h"
#include "game/content/UiKit.h"
#include "game/content/art/Palette.h"
#include "game/content/screens/ScreenKit.h"
#include "game/content/screens/Screens.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/SceneNames.h"
#include "game/flow/SettingsControls.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <string>

namespace game::screens {

using namespace platform;

namespace {
// The panel is placed in canvas units, but its rows are measured from its centre, so they have 560
// to either side and 330 up and down.
constexpr Vec2 kPanelCentre{640, 360};
constexpr Vec2 kPanelSize{1120, 660};
// Distance between row centres. Keys are 64 high, which leaves 12 between them. The comfort page
// writes the same step out in its literal heights.
constexpr float kRowHeight = 76.0f;
constexpr Vec2 kKeySize{220, 64};

/// A settings scene: backdrop and a panel with its title.
UiImage& settingsPanel(Scene& scene, const char* pageName, const char* title) {
    addScenePlayers(scene, sound::kMenuMusic);
    addCameraAndBackdrop(scene, "graveyard");
    SceneObject& canvasRoot = ui::canvas(scene.createRoot("Canvas"));
    SceneObject& page = ui::uiObject(canvasRoot, pageName, {0, 0});
    UiImage& p = panel(page, "Panel", kPanelCentre, kPanelSize);
    ui::label(p.object(), "Title", {0, 280}, title, 52, true);
    return p;
}

/// The page's BACK, built after its rows so that Tab reaches the rows first, and Escape.
void finishSettingsPanel(Scene& scene, UiImage& p) {
    UiButton& back =
        sceneButton(p.object(), "Back", {-400, -270}, "ui/button", "BACK", {220, 72}, kSettingsMenuScene);
    addPopupWindow(scene);
    EscapeKey& escape = addEscapeKey(scene, EscapeKey::Mode::backToMenu);
    // Escape is given this page's own BACK button, so the button has to exist before this line.
    escape.pageBacks.emplace_back(&back);
}

// The name goes 250 left of the given point and the key 120 right of it. In the right column, at
// 290, that means 40 and 410, the same places the Touch Aim row uses. All rows share one message
// text, which must therefore be made before the first row.
void keyRow(SceneObject& panelObject, GameAction action, Vec2 at, UiText& message) {
    const std::string label(KeyBindings::label(action));
    columnLabel(panelObject, label + " Label", {at.x - 250, at.y}, label, 28, true, 250, false);
    UiButton& key = ui::button(panelObject, "Key " + label, {at.x + 120, at.y}, "ui/button", "", kKeySize);
    auto& rebind = key.object().addBehaviour<KeyRebindButton>();
    rebind.action = action;
    rebind.message = &message;
}

/// Label, then "-" value "+" for a percentage.
void percentRow(SceneObject& panelObject, const char* label, const char* key, float y) {
    columnLabel(panelObject, std::string(label) + " Label", {-500, y}, label, 28, true, 360, false);
    UiText& value = columnLabel(panelObject, std::string(label) + " Value", {120, y}, "100 %", 28, true, 140,
                                true, art::kCoin);
    // Three steppers share one key. This one sits on the number, has the text to write to and is
    // given no delta; the two on the buttons get a delta of -10 or 10 and no text.
    value.object().addBehaviour<ComfortStepper>().key = key;
    value.object().getBehaviour<ComfortStepper>()->value = &value;
    for (auto [name, text, delta, x] :
         {std::tuple{"Less", "-", -10, -60.0f}, std::tuple{"More", "+", 10, 200.0f}}) {
        UiButton& b =
            ui::button(panelObject, std::string(label) + " " + name, {x, y}, "ui/button", text, {96, 64});
        auto& stepper = b.object().addBehaviour<ComfortStepper>();
        stepper.key = key;
        stepper.delta = delta;
    }
}

// On the comfort page the switch spans -20 to 160, which leaves the space to its right free for
// the colour samples.
void switchRow(SceneObject& panelObject, const char* label, const char* key, float y) {
    columnLabel(panelObject, std::string(label) + " Label", {-500, y}, label, 28, true, 460, false);
    UiButton& b =
        ui::button(panelObject, std::string(label) + " Switch", {70, y}, "ui/button", "ON", {180, 64});
    b.object().addBehaviour<ComfortToggle>().key = key;
}
} // namespace

void buildControlsScene(Scene& scene) {
    UiImage& p = settingsPanel(scene, "Controls Menu", "CONTROLS");
    SceneObject& po = p.object();
    UiText& message = ui::label(po, "Message", {0, -172}, "", 24, false, art::kDanger);
    message.size = {1000, 40};
    // Movement and weapons on the left, pause and abilities on the right.
    int i = 0;
    for (GameAction action : KeyBindings::kActions) {
        // The first five actions fill the left column from 190 down to -114, and the sixth starts
        // again at 190 on the right. The right column has room for four, because Touch Aim takes
        // its fifth place: a tenth action would land at -114, on top of that row.
        const bool left = i < 5;
        const float x = left ? -270.0f : 290.0f;
        const float y = 190.0f - static_cast<float>(left ? i : i - 5) * kRowHeight;
        keyRow(po, action, {x, y}, message);
        ++i;
    }
    // Under the abilities: how a finger aims on a touch screen.
    columnLabel(po, "Touch Aim Label", {40, -114}, "Touch Aim", 28, true, 250, false);
    UiButton& touchAim = ui::button(po, "Touch Aim", {410, -114}, "ui/button", "DIRECT", kKeySize);
    touchAim.object().addBehaviour<TouchAimToggle>();
    UiButton& reset = ui::button(po, "Reset", {330, -270}, "ui/buttonRed", "RESET TO DEFAULTS", {400, 72});
    // The listener outlives this function, so it keeps a Ref and tests it before writing, in case
    // the text is gone by the time of the click.
    Ref<UiText> messageRef(&message);
    reset.addListener([messageRef] {
        KeyBindings::resetToDefaults();
        if (messageRef)
            messageRef->setText("Every key is back on its default");
    });
    finishSettingsPanel(scene, p);
    ui::label(po, "Pad", {0, -212},
              "Controller: sticks move and aim, A jump, RT fire, LB/RB switch, X reload, "
              "Y/B/LT abilities, Start pause",
              20, false)
        .size = {1060, 30};
}

// Six rows, 76 apart, run from 190 to -190. The last switch ends at -222 and BACK begins at -234,
// so another row would need the layout moved.
void buildComfortScene(Scene& scene) {
    UiImage& p = settingsPanel(scene, "Comfort Menu", "COMFORT");
    SceneObject& po = p.object();
    percentRow(po, "Screen Shake", Comfort::kShakeKey, 190);
    percentRow(po, "Hit Flash", Comfort::kHitFlashKey, 114);
    switchRow(po, "Hold To Fire", Comfort::kHoldToFireKey, 38);
    switchRow(po, "Aim Assist", Comfort::kAimAssistKey, -38);
    switchRow(po, "Colour-Blind Safe Colours", Comfort::kSafeColoursKey, -114);
    // What the palette looks like: a health bar and a hurt tint.
    for (auto [name, x, health] :
         {std::tuple{"Health Sample", 300.0f, true}, std::tuple{"Damage Sample", 420.0f, false}}) {
        // The samples share the height of the colour switch, so they read as part of its row. At
        // 100 wide and centred on 300 and 420, they stay 20 apart.
        UiImage& sample = ui::image(po, name, {x, -114}, "ui/barFill", {100, 26});
        // Sliced drawing stretches the middle of the sprite and keeps its ends in shape at this
        // size.
        sample.type = UiImage::Type::sliced;
        sample.raycastTarget = false;
        sample.object().addBehaviour<PaletteSwatch>().health = health;
        // Say which colour is which, so the pair reads as a preview and not as two bars.
        ui::label(po, std::string(name) + " Caption", {x, -84}, health ? "HEALTH" : "DAMAGE", 18, true)
            .raycastTarget = false;
    }
    switchRow(po, "Pause When Unfocused", Comfort::kPauseOnFocusLossKey, -190);
    finishSettingsPanel(scene, p);
}

} // namespace game::screens
