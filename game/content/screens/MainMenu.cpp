#include "game/audio/AudioButtons.h"
#include "game/content/ScenePieces.h"
#include "game/content/UiKit.h"
#include "game/content/art/Art.h"
#include "game/content/art/Figures.h"
#include "game/content/art/Palette.h"
#include "game/content/screens/ScreenKit.h"
#include "game/content/screens/Screens.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/flow/ExitOnClick.h"
#include "game/flow/SceneController.h"
#include "game/presentation/Animator.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace game::screens {

using namespace platform;

namespace {
using Action = ActionOnClick::ActionClick;

constexpr Vec2 kScreenCentre{640, 360};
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

    actionButton(page, "Play", {640, 380}, "ui/button", "PLAY", {340, 88}, Action::LevelMenu);
    sceneButton(page, "Armoury", {640, 282}, "ui/buttonGreen", "ARMOURY", {340, 80}, "Weapon Menu");
    sceneButton(page, "Hero", {640, 192}, "ui/buttonGreen", "HERO", {340, 80}, "Character Menu");
    UiButton& exit = quietButton(page, "Exit", {640, 96}, "ui/buttonRed", "EXIT", {260, 72});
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
    addPopupWindow(scene);
    // Escape on the open settings page closes it, as its Back does.
    EscapeKey& escape = addEscapeKey(scene, EscapeKey::Mode::askToQuit);
    if (SceneObject* back = settings.find("Back"))
        escape.pageBacks.emplace_back(back->getBehaviour<UiButton>());
}
} // namespace

void buildMainMenuScene(Scene& scene) {
    const SceneController* loader = SceneController::s.get();
    if (loader && loader->menu == SceneController::Menu::LevelMenu) {
        buildLevelSelectScene(scene);
        return;
    }
    buildTitleMenu(scene);
}

} // namespace game::screens
