/*
 * Builds the first scene: the loading overlay, the notice about unsaved progress, the profile
 * stores and the adverts. The loader and the notice are separate canvases whose sort orders, not
 * the order of the calls, put the notice on top. Two small behaviours poll once per frame: one
 * shows the notice when storage stops being writable, the other stretches the bar with the load.
 */
#include "game/content/StartupScene.h"

#include "game/content/HouseAds.h"
#include "game/content/UiKit.h"
#include "game/content/art/Palette.h"
#include "game/flow/SceneController.h"
#include "game/player/PlayerAbilitiesManager.h"
#include "game/player/PlayerManager.h"
#include "game/profile/CoinManager.h"
#include "game/profile/LevelManager.h"
#include "game/weapons/WeaponManager.h"
#include "platform/core/ReferenceScreen.h"
#include "platform/core/Storage.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace game {

namespace {
/// Drawn over everything while a scene loads.
constexpr int kLoaderSortOrder = 100;
/// Above the loader too: the player must know before playing that nothing will be kept.
constexpr int kSaveNoticeSortOrder = 200;

/// Shows its text once the data directory refuses writes, in every scene from then on.
class SaveNotice : public platform::Behaviour {
  public:
    platform::SceneObject* text = nullptr;
    // Uses nothing but its own object, as `text` is assigned only after addBehaviour() has
    // returned.
    void awake() override { object().dontDestroyOnLoad(); }
    void lateUpdate() override {
        // Works one way: once the text is active, storage is no longer asked and the notice stays.
        if (text && !text->activeSelf() && !platform::Storage::writable())
            text->setActive(true);
    }
};

void addSaveNotice(platform::Scene& scene) {
    platform::SceneObject& root = scene.createRoot("SaveNotice");
    platform::SceneObject& overlay = ui::canvas(root.createChild("Overlay"), kSaveNoticeSortOrder);
    platform::UiText& text =
        ui::label(overlay, "Text", {640, 700}, "progress cannot be saved", 22, true, art::kCoin);
    text.raycastTarget = false;
    text.object().setActive(!platform::Storage::writable());
    // The behaviour sits on the overlay and not on the text, which starts inactive while storage
    // is writable.
    overlay.addBehaviour<SaveNotice>().text = &text.object();
}

/// Fills the loader's bar with the load's progress (ready, 0.9, is full).
class LoadingBar : public platform::Behaviour {
  public:
    platform::SceneObject* fill = nullptr;
    void lateUpdate() override {
        const SceneController* loader = SceneController::s.get();
        if (!fill || !loader)
            return;
        // Progress 0.45 gives a half-full bar; 1.0 gives 1.11, which the clamp below cuts to 1.
        // With no load running the bar is full.
        const float p = loader->operation ? loader->operation->progress() / 0.9f : 1.0f;
        fill->transform().setLocalScale({platform::clamp01(p), 1, 1});
    }
};

void addSceneLoader(platform::Scene& scene) {
    platform::SceneObject& root = scene.createRoot("SceneController");
    auto& loader = root.addBehaviour<SceneController>();
    platform::SceneObject& overlay = ui::canvas(root.createChild("Loader"), kLoaderSortOrder);
    platform::UiImage& cover =
        ui::image(overlay, "Cover",
                  {platform::ReferenceScreen::kWidth * 0.5f, platform::ReferenceScreen::kHeight * 0.5f}, "",
                  {platform::ReferenceScreen::kWidth, platform::ReferenceScreen::kHeight});
    cover.color = platform::Color::hex(0x141a3a);
    ui::image(overlay, "Moon", {1040, 560}, "bg/moon", {150, 150}).raycastTarget = false;
    ui::label(overlay, "Title", {640, 400}, "NIGHTGUARD", 72, true, art::kCoin).size = {900, 100};
    loader.progressText = &ui::label(overlay, "Progress", {640, 300}, "loading...0%", 30, true);
    platform::UiImage& back = ui::image(overlay, "Bar", {640, 250}, "ui/barBack", {480, 26});
    back.type = platform::UiImage::Type::sliced;
    platform::UiImage& fill = ui::image(overlay, "Fill", {400, 250}, "ui/barFill", {480, 26});
    fill.type = platform::UiImage::Type::sliced;
    // Scaling from the left edge needs x 400, which is the back's centre 640 less half its width
    // of 480.
    fill.pivot = {0.0f, 0.5f};
    fill.color = art::kCoin;
    overlay.addBehaviour<LoadingBar>().fill = &fill.object();
}
} // namespace

// Gives each store a root object of its own. Others reach them through statics, as CoinCounter
// does with CoinManager::c, and have to cope until the store exists.
void addProfileStores(platform::Scene& scene) {
    scene.createRoot("CoinManager").addBehaviour<CoinManager>();
    scene.createRoot("LevelManager").addBehaviour<LevelManager>();
    scene.createRoot("PlayerManager").addBehaviour<PlayerManager>();
    scene.createRoot("PlayerAbilitiesManager").addBehaviour<PlayerAbilitiesManager>();
    scene.createRoot("WeaponManager").addBehaviour<WeaponManager>();
}

// Each entry pairs the bold flag with the size. The first two must match the "Title" and
// "Progress" labels in addSceneLoader(), so change them together.
std::vector<platform::TextFace> firstScreenTexts() {
    // The loader's title and progress line, then the menu's title, tagline and buttons.
    return {{true, 72}, {true, 30}, {true, 96}, {false, 28}};
}

void buildStartupScene(platform::Scene& scene) {
    addSceneLoader(scene);
    addSaveNotice(scene);
    addProfileStores(scene);
    addAdverts(scene);
}

} // namespace game
