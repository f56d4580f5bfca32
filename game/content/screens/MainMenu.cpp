#include "game/ActionPrompt.h"
#include "game/audio/AudioButtons.h"
#include "game/content/LevelScene.h"
#include "game/content/ScenePieces.h"
#include "game/content/UiKit.h"
#include "game/content/art/Art.h"
#include "game/content/art/Figures.h"
#include "game/content/art/Palette.h"
#include "game/content/screens/ScreenKit.h"
#include "game/content/screens/Screens.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/AttractMode.h"
#include "game/flow/ExitOnClick.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneController.h"
#include "game/flow/WavesController.h"
#include "game/player/AutoPlayer.h"
#include "game/presentation/Animator.h"
#include "game/rewards/AdsController.h"
#include "game/rewards/GetWebData.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <tuple>

namespace game::screens {

using namespace platform;

namespace {
using Action = ActionOnClick::ActionClick;

constexpr Vec2 kScreenCentre{640, 360};
/// More monsters than the bot can fell before the idle fight's time is up.
constexpr int kAttractMonsters = 60;
// The moon hangs to the right of the title, clear of its letters and of the settings button.
constexpr float kMoonWorldX = 11.5f;

SceneObject& figure(Scene& scene, const char* name, std::string_view kind, Vec3 position, bool turned) {
    SceneObject& root = scene.createRoot(name);
    root.transform().setPosition(position);
    root.transform().setEulerAngles({0, turned ? 180.0f : 0.0f, 0});
    art::buildFigure(root, kind, 20);
    root.addBehaviour<Animator>().style = art::figureStyle(kind);
    return root;
}

void moveMoon(Scene& scene) {
    for (const auto& root : scene.roots())
        if (SceneObject* moon = root->find("Moon")) {
            Vec3 p = moon->transform().localPosition();
            p.x = kMoonWorldX;
            moon->transform().setLocalPosition(p);
            return;
        }
}

void buildTitlePage(SceneObject& canvasRoot, SceneObject& settings) {
    SceneObject& page = ui::uiObject(canvasRoot, "Main Menu", {0, 0});
    UiText& title = ui::label(page, "Title", {600, 575}, "NIGHTGUARD", 96, true, art::kCoin);
    title.size = {900, 130};
    ui::label(page, "Tagline", {600, 492}, "Hold the line until dawn", 28, false);

    // 98 apart, so that every button's thumb-sized hit area is its own.
    actionButton(page, "Play", {640, 418}, "ui/button", "PLAY", {340, 84}, Action::LevelMenu);
    sceneButton(page, "Armoury", {640, 320}, "ui/buttonGreen", "ARMOURY", {340, 80}, kWeaponMenuScene);
    sceneButton(page, "Hero", {640, 222}, "ui/buttonGreen", "HERO", {340, 80}, kCharacterMenuScene);
    // Clear of the house banner along the bottom.
    UiButton& exit = quietButton(page, "Exit", {640, 124}, "ui/buttonRed", "EXIT", {260, 68});
    exit.object().addBehaviour<ExitOnClick>().popup = true;
    exit.object().addBehaviour<PlaySoundOnClick>();

    Ref<SceneObject> pageRef(&page), settingsRef(&settings);
    UiButton& options = ui::roundButton(page, "Settings", {1200, 624}, "icon/settings", kThumb);
    options.addListener([pageRef, settingsRef] {
        if (settingsRef) {
            settingsRef->setActive(true);
            // The panel slides up into place.
            if (SceneObject* panelObject = settingsRef->findChild("Panel"))
                Tween::moveLocal(*panelObject, {kScreenCentre.x, -240, 0},
                                 {kScreenCentre.x, kScreenCentre.y, 0}, 0.35f, Ease::outBack);
        }
        if (pageRef)
            pageRef->setActive(false);
    });

    // The title drops in as the menu opens.
    Tween::moveLocal(title.object(), {600, 780, 0}, {600, 575, 0}, 0.7f, Ease::outBack);
}

void wireSettingsBack(SceneObject& canvasRoot, SceneObject& settings) {
    Ref<SceneObject> mainRef(canvasRoot.findChild("Main Menu")), settingsRef(&settings);
    if (SceneObject* back = settings.find("Back"))
        back->getBehaviour<UiButton>()->addListener([mainRef, settingsRef] {
            if (mainRef)
                mainRef->setActive(true);
            if (settingsRef)
                settingsRef->setActive(false);
        });
}

void buildTitleMenu(Scene& scene) {
    addScenePlayers(scene, sound::kMenuMusic);
    addCameraAndBackdrop(scene, "graveyard");
    moveMoon(scene);
    SceneObject& player = figure(scene, "Player", "player", {-9.5f, 0, 0}, true);
    art::attachToHand(*player.findChild("figure"), "gun/pistol");
    SceneObject& zombie = figure(scene, "Zombie", "zombie", {11.0f, 0, 0}, false);
    auto& stroll = zombie.addBehaviour<Stroll>();
    stroll.speed = 0.8f;
    stroll.minX = 6.0f;
    stroll.maxX = 15.0f;

    SceneObject& canvasRoot = ui::canvas(scene.createRoot("Canvas"));
    coinPanel(canvasRoot);
    SceneObject& settings = buildSettingsPage(canvasRoot, false);
    buildTitlePage(canvasRoot, settings);
    wireSettingsBack(canvasRoot, settings);
    const SceneController* loader = SceneController::s.get();
    const bool showSettings = loader && loader->menu == SceneController::Menu::SettingMenu;
    settings.setActive(showSettings);
    canvasRoot.findChild("Main Menu")->setActive(!showSettings);
    // The house banner runs along the bottom of the title menu only.
    canvasRoot.addBehaviour<ShowBannerOnEnable>();
    addPopupWindow(scene);
    scene.createRoot("Web Data").addBehaviour<GetWebData>();
    // Escape on the open settings page closes it, as its Back does.
    EscapeKey& escape = addEscapeKey(scene, EscapeKey::Mode::askToQuit);
    if (SceneObject* back = settings.find("Back"))
        escape.pageBacks.emplace_back(back->getBehaviour<UiButton>());
    scene.createRoot("Attract Idle").addBehaviour<AttractIdle>();
}

/// The idle fight shows only the title over the field: the level's own panels (its start panel,
/// HUD and results) stay hidden throughout, and the fight starts once the player has walked in,
/// as the start panel's button would start it.
class StartAttractFightUnseen : public Behaviour {
  public:
    Ref<SceneObject> panels;
    Ref<SceneObject> player;
    void awake() override {
        if (panels)
            panels->setActive(false);
    }
    void update() override {
        GameController* gc = GameController::s.get();
        if (gc && gc->state == GameController::State::start && player &&
            player->transform().position().x >= 0.0f)
            gc->changeState(GameController::State::play);
    }
};

/// The title, its buttons and a call to play, drawn over the idle fight; any press ends it.
void buildAttractOverlay(Scene& scene) {
    SceneObject& canvasRoot = ui::canvas(scene.createRoot("Attract Canvas"));
    SceneObject& page = ui::uiObject(canvasRoot, "Main Menu", {0, 0});
    ui::label(page, "Title", {600, 575}, "NIGHTGUARD", 96, true, art::kCoin).size = {900, 130};
    ui::label(page, "Tagline", {600, 492}, "Hold the line until dawn", 28, false);
    for (auto [name, y, look, text] : {std::tuple{"Play", 390.0f, "ui/button", "PLAY"},
                                       std::tuple{"Armoury", 296.0f, "ui/buttonGreen", "ARMOURY"},
                                       std::tuple{"Hero", 210.0f, "ui/buttonGreen", "HERO"}})
        ui::button(page, name, {640, y}, look, text, {340, 84});
    UiText& call = ui::label(page, "Press Any Key", {640, 60}, "PRESS ANY KEY", 30, true);
    call.size = {600, 50};
    call.object().addBehaviour<DeviceText>().texts = {"PRESS ANY KEY", "TAP TO PLAY", "PRESS ANY BUTTON"};
}
} // namespace

void buildAttractScene(Scene& scene) {
    buildLevelScene(scene, 1);
    // The bot plays the player; its waves outlast the fight, so the show never pays a win.
    for (const auto& root : scene.roots()) {
        if (root->tag == "Player")
            root->addBehaviour<AutoPlayer>().seed = AutoPlayer::runSeed;
        if (auto* waves = root->getBehaviour<WavesController>())
            waves->waves = {
                Waves{kAttractMonsters, {MonstersName::Zombie, MonstersName::Zombie, MonstersName::Soiling}}};
    }
    SceneObject* levelCanvas = nullptr;
    SceneObject* player = nullptr;
    for (const auto& root : scene.roots()) {
        if (root->name == "Canvas")
            levelCanvas = root.get();
        if (root->tag == "Player")
            player = root.get();
    }
    auto& fight = scene.createRoot("Attract Fight").addBehaviour<StartAttractFightUnseen>();
    fight.panels = levelCanvas;
    fight.player = player;
    fight.object().addBehaviour<AttractFight>();
    buildAttractOverlay(scene);
}

void buildMainMenuScene(Scene& scene) {
    const SceneController* loader = SceneController::s.get();
    if (loader && loader->menu == SceneController::Menu::LevelMenu) {
        buildLevelSelectScene(scene);
        return;
    }
    buildTitleMenu(scene);
}

} // namespace game::screens
