/*
 * Builds a level's canvas: the start, play, win, game over and pause panels under one parent, then
 * the level-up sign, popup window, loading cover and Escape key. PlayUIController sits on the
 * panels' parent and is handed no pointers to them, so the creation order noted beside the calls,
 * and the object names, must be kept. Buttons do not touch the panels directly; each carries a
 * behaviour that asks for an action, a state or a scene. Numbers and letters written here are
 * placeholders.
 */
#include "game/audio/AudioButtons.h"
#include "game/content/AbilityContent.h"
#include "game/content/ScenePieces.h"
#include "game/content/UiKit.h"
#include "game/content/art/Palette.h"
#include "game/content/screens/ScreenKit.h"
#include "game/content/screens/Screens.h"
#include "game/flow/PlayUIController.h"
#include "game/flow/StateBehaviours.h"
#include "game/player/ExpBarController.h"
#include "game/player/PlayerHealthBar.h"
#include "game/player/TouchAimStick.h"
#include "game/presentation/PanelFades.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <array>

namespace game::screens {

using namespace platform;

namespace {
using Action = ActionOnClick::ActionClick;
using State = GameController::State;

// How long the level-up sign takes to fade.
constexpr float kLevelUpSeconds = 1.6f;

UiButton& clickButton(SceneObject& parent, const char* name, Vec2 at, const char* sprite, const char* text,
                      Vec2 size) {
    UiButton& b = quietButton(parent, name, at, sprite, text, size);
    b.object().addBehaviour<PlaySoundOnClick>();
    return b;
}

// With Next, the three buttons stand at -190, 0 and 190, 10 apart at 180 wide. Without it, the
// other two move to -110 and 110, so the row stays centred.
void panelButtons(SceneObject& p, float y, bool withNext) {
    if (withNext)
        actionButton(p, "Next", {190, y}, "ui/buttonGreen", "NEXT", {180, 76}, Action::Next);
    actionButton(p, "Restart", {withNext ? 0.0f : 110.0f, y}, "ui/button", "RETRY", {180, 76},
                 Action::Restart);
    sceneButton(p, "Menu", {withNext ? -190.0f : -110.0f, y}, "ui/buttonRed", "MENU", {180, 76}, "Menu");
}

SceneObject& startPanel(SceneObject& panels) {
    UiImage& p = panel(panels, "Start Panel", {640, 380}, {620, 360});
    ui::label(p.object(), "Title", {0, 122}, "GET READY", 56, true, art::kCoin);                   // 0
    ui::label(p.object(), "Level", {0, 50}, "Level 1", 40, true);                                  // 1
    ui::label(p.object(), "Line", {0, -8}, "Hold the line until the last wave falls.", 24, false); // 2
    UiButton& go = clickButton(p.object(), "Play", {100, -110}, "ui/buttonGreen", "START", {220, 84});
    // START only asks for the play state. The panel closes because it listens for that state
    // below, so a level started some other way closes it too.
    go.object().addBehaviour<ChangeStateOnClick>().state = State::play;
    sceneButton(p.object(), "Menu", {-140, -110}, "ui/buttonRed", "MENU", {180, 84}, "Menu");
    // The panel's job ends when the level starts (or ends without starting, in a scripted run).
    for (State over : {State::play, State::win, State::gameover})
        p.object().addBehaviour<DisableOnState>().state = over;
    return p.object();
}

/// A HUD control for a thumb, found by its name by the player's controls.
UiButton& control(SceneObject& hud, const char* name, Vec2 at, const char* icon, float diameter) {
    UiButton& b = quietRoundButton(hud, name, at, icon, diameter);
    // Kept out of keyboard and controller focus, so that focus cannot rest on a touch control
    // during play.
    b.focusable = false;
    return b;
}

void healthAndXp(SceneObject& hud) {
    ui::image(hud, "Heart", {34, 612}, "icon/heart", {40, 40}).raycastTarget = false;
    // The bar's first child is its fill.
    SceneObject& healthFill = bar(hud, "Health Bar", {210, 612}, {300, 26}, art::kDanger, 1.0f);
    // bar() returns the fill, but the behaviour belongs on the bar around it, hence the step up to
    // the parent. The bar starts full and the XP track below starts empty.
    healthFill.parent()->addBehaviour<PlayerHealthBar>();
    UiText& healthText = columnLabel(hud, "Health Text", {62, 582}, "Health: 0/0", 20, true, 300, false);
    healthText.object().addBehaviour<GetPlayerHealthStats>();

    // Child 0 the numbers, child 1 the track whose first child is the fill.
    SceneObject& xp = ui::uiObject(hud, "XP Bar", {210, 552});
    columnLabel(xp, "XP Text", {160, 0}, "0/0", 18, true, 140, false, art::kCoin);
    bar(xp, "Track", {0, 0}, {300, 14}, art::kLaser, 0.0f);
    // Goes on the outer object rather than the track, since it needs both the numbers and the
    // fill. The text must be created before the track to stay child 0.
    xp.addBehaviour<ExpBarController>();
}

/// The touch aim stick, shown in stick mode: a ring between the abilities and the jump button.
void aimStick(SceneObject& hud) {
    // The knob and its travel scale with the ring: at 140 the knob is 63 across and moves up to 56
    // from the centre, so at full tilt it reaches 17.5 past the ring's edge. The ring ends at
    // 1090, just short of the jump button's edge at 1095, so a larger ring would overlap it.
    constexpr float kRing = 140.0f;
    UiImage& ring = ui::image(hud, "Aim Stick", {1020, 130}, "ui/buttonRound", {kRing, kRing});
    ring.color = Color{1, 1, 1, 0.8f};
    UiImage& knob =
        ui::image(ring.object(), "Knob", {0, 0}, "ui/buttonRound", {kRing * 0.45f, kRing * 0.45f});
    // Touches must reach the ring, which carries the stick, even when they start on the knob.
    knob.raycastTarget = false;
    auto& stick = ring.object().addBehaviour<TouchAimStick>();
    stick.knob = &knob.object();
    stick.radius = kRing * 0.4f;
}

SceneObject& playPanel(SceneObject& panels) {
    SceneObject& hud = ui::uiObject(panels, "Play Panel", {0, 0});
    healthAndXp(hud);
    UiButton& pause = quietRoundButton(hud, "Pause", {1200, 624}, "icon/pause", kThumb);
    // Pause acts through its own click behaviour, unlike the controls below, which get none here.
    pause.object().addBehaviour<ActionOnClick>().actionClick = Action::Pause;
    pause.focusable = false;
    // The badge hangs 10 below the button's lower edge, since the button sits near the top of the
    // screen.
    ui::promptBadge(pause.object(), GameAction::pause, {0, -kThumb * 0.5f - 10});
    control(hud, "Button Left", {110, 110}, "icon/left", 150);
    control(hud, "Button Right", {290, 110}, "icon/right", 150);
    UiButton& jump = control(hud, "Button Jump", {1170, 110}, "icon/jump", 150);
    ui::promptBadge(jump.object(), GameAction::jump, {0, 70});
    buildAbilityButtons(hud, {770, 80});
    aimStick(hud);
    // Above the aim stick's place, which touch players in stick mode thumb at the lower right.
    UiButton& reload = control(hud, "Button Reload", {1020, 300}, "icon/reload", 110);
    ui::promptBadge(reload.object(), GameAction::reload, {0, 52});
    return hud;
}

// The trailing numbers are child indexes. New texts belong after the rating letter, so that 0 to 6
// keep their meaning.
SceneObject& winPanel(SceneObject& panels) {
    UiImage& p = panel(panels, "Win Panel", {640, 370}, {660, 520});
    ui::label(p.object(), "Title", {0, 200}, "VICTORY", 56, true, art::kCoin);                 // 0
    ui::label(p.object(), "Line", {0, 146}, "The dead rest again... for tonight.", 24, false); // 1
    // The name doubles as the visible text, and these labels hold captions only. They stand 46
    // apart, with the rating to their right.
    for (auto [name, y] : std::array<std::pair<const char*, float>, 3>{
             {{"Headshot", 86}, {"Accuracy", 40}, {"Coin Bonus", -6}}}) // 2, 3, 4
        columnLabel(p.object(), name, {-270, y}, name, 30, true, 360, false);
    ui::label(p.object(), "Rating Caption", {170, 90}, "RATING", 24, true);                 // 5
    UiText& letter = ui::label(p.object(), "Rating", {170, 20}, "E", 72, true, art::kCoin); // 6
    letter.size = {180, 110};
    panelButtons(p.object(), -184, true);
    return p.object();
}

SceneObject& gameOverPanel(SceneObject& panels) {
    UiImage& p = panel(panels, "Game Over Panel", {640, 380}, {620, 340});
    ui::label(p.object(), "Title", {0, 110}, "YOU FELL", 56, true, art::kDanger);
    ui::label(p.object(), "Line", {0, 30}, "The night was too long. Try again?", 26, false);
    panelButtons(p.object(), -90, false);
    return p.object();
}

// One behaviour serves both switches, whatever its name suggests: the sound flag is true for the
// sound button and false for the music button.
void audioSwitch(SceneObject& parent, const char* name, Vec2 at, const char* icon, bool sound) {
    UiButton& b = ui::roundButton(parent, name, at, icon, kThumb);
    // A thin bar turned by 45 degrees strikes the icon through. It ignores the pointer, so a click
    // on it still reaches the button beneath.
    UiImage& off = ui::image(b.object(), "Off", {0, 0}, "", {88, 10});
    off.color = art::kDanger;
    off.raycastTarget = false;
    off.object().transform().setLocalEulerAngles({0, 0, 45});
    b.object().addBehaviour<DisableMusicOnClick>().sound = sound;
}

SceneObject& pausePanel(SceneObject& panels) {
    UiImage& p = panel(panels, "Pause Panel", {640, 370}, {560, 480});
    ui::label(p.object(), "Title", {0, 180}, "PAUSED", 56, true, art::kCoin);
    // 96 or more apart, so that every button's thumb-sized hit area is its own.
    actionButton(p.object(), "Resume", {0, 100}, "ui/buttonGreen", "RESUME", {300, 84}, Action::Resume);
    actionButton(p.object(), "Restart", {0, 4}, "ui/button", "RETRY", {300, 76}, Action::Restart);
    sceneButton(p.object(), "Menu", {0, -92}, "ui/buttonRed", "MENU", {300, 76}, "Menu");
    audioSwitch(p.object(), "Sound Button", {-70, -190}, "icon/sound", true);
    audioSwitch(p.object(), "Music Button", {70, -190}, "icon/music", false);
    return p.object();
}

// The popup behaviour sits on a separate anchor that stays active, because the sign itself waits
// inactive and could not switch itself on. Fade and sound live on the sign, so activating that one
// object is enough to start both.
void levelUpSign(SceneObject& canvasRoot) {
    SceneObject& anchor = ui::uiObject(canvasRoot, "Level Up Anchor", {640, 500});
    auto& popup = anchor.addBehaviour<PlayerPopupText>();
    UiText& sign = ui::label(canvasRoot, "Level Up", {640, 500}, "LEVEL UP!", 56, true, art::kCoin);
    sign.size = {600, 80};
    auto& fade = sign.object().addBehaviour<PanelFadeOut>();
    fade.duration = kLevelUpSeconds;
    // The fade leaves the sign active when it ends; it does not switch it off.
    fade.disableWhenDone = false;
    sign.object().addBehaviour<ParticleSound>().onEnableSound = ParticleSound::Sounds::levelUp;
    sign.object().setActive(false);
    popup.levelUp = &sign.object();
}
} // namespace

// The level-up sign goes on the canvas, not under Panels, so it takes no panel index and does not
// vanish with a panel. The controller is added once all five panels exist. The canvas root is
// returned so that the caller can add to it.
SceneObject& buildLevelPanels(Scene& scene) {
    SceneObject& canvasRoot = ui::canvas(scene.createRoot("Canvas"));
    SceneObject& panels = ui::uiObject(canvasRoot, "Panels", {0, 0});
    startPanel(panels);    // 0
    playPanel(panels);     // 1
    winPanel(panels);      // 2
    gameOverPanel(panels); // 3
    pausePanel(panels);    // 4
    panels.addBehaviour<PlayUIController>();
    levelUpSign(canvasRoot);
    addPopupWindow(scene);
    addLoadingCover(scene);
    addEscapeKey(scene, EscapeKey::Mode::pauseLevel);
    return canvasRoot;
}

} // namespace game::screens
