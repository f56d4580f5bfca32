#include "game/content/LevelScene.h"

#include "game/GameLayers.h"
#include "game/content/EnemyShotTemplates.h"
#include "game/content/MenuScenes.h"
#include "game/content/PlayerContent.h"
#include "game/content/ScenePieces.h"
#include "game/content/UiKit.h"
#include "game/content/art/Figures.h"
#include "game/content/art/Palette.h"
#include "game/content/screens/Screens.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/enemies/CarController.h"
#include "game/flow/GameController.h"
#include "game/flow/PopupWindow.h"
#include "game/flow/QuitWhenOver.h"
#include "game/flow/SceneController.h"
#include "game/flow/StateBehaviours.h"
#include "game/flow/WavesController.h"
#include "game/player/PlayerStatsHandler.h"
#include "game/pools/PoolTemplates.h"
#include "game/pools/PooledBullets.h"
#include "game/pools/PooledEnemies.h"
#include "game/pools/PooledEnemyBullets.h"
#include "game/pools/PooledObjects.h"
#include "game/pools/PooledParticles.h"
#include "game/pools/PooledSignIcons.h"
#include "game/pools/PooledUI.h"
#include "game/presentation/Animator.h"
#include "game/rewards/Coin.h"
#include "game/rewards/GetTotalCoins.h"
#include "game/rewards/GoogleMobileAdScript.h"
#include "game/rewards/OpenUrlOnClick.h"
#include "game/rewards/RewardChest.h"
#include "game/rewards/RewardsController.h"
#include "game/rewards/RewardsVideoButtons.h"
#include "platform/core/Config.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <string>

namespace game {

using namespace platform;

namespace {

constexpr Vec2 kScreenCentre{640, 360};
constexpr float kPlayerStartX = -13.0f;

/// Switches its object off a while after each time it is switched on (the wave banner).
class HideAfter : public Behaviour {
  public:
    float seconds = 2.5f;
    void onEnable() override { invoke(&HideAfter::hide, seconds); }
    void hide() { object().setActive(false); }
};

/// The stand-in monster's walk: toward the player, stopping short of it.
class StandInWalk : public Behaviour {
  public:
    float speed = 1.6f;
    void onEnable() override { m_animator = getBehaviour<Animator>(); }
    void update() override {
        const SceneObject* player = SceneObject::findWithTag("Player");
        const float target = player ? player->transform().position().x : 0.0f;
        Vec3 p = transform().position();
        const float gap = target - p.x;
        const bool walking = std::abs(gap) > 2.5f;
        if (walking)
            p.x += (gap > 0 ? speed : -speed) * Time::deltaTime;
        transform().setPosition(p);
        // Figures face left unturned: one coming from the left turns round.
        transform().setEulerAngles({0, gap > 0 ? 180.0f : 0.0f, 0});
        if (m_animator)
            m_animator->setBool("IsWalking", walking);
    }

  private:
    Animator* m_animator = nullptr;
};

std::string_view standInFigure(std::string_view kind) {
    struct Look {
        std::string_view part;
        std::string_view figure;
    };
    static constexpr Look looks[] = {
        {"Hellfox", "hellfox"},   {"Hellfairy", "hellfairy"}, {"Witch", "witch"},
        {"Spectre", "spectre"},   {"SorrowFace", "spectre"},  {"SoulSweeper", "spectre"},
        {"FurBeast", "furbeast"}, {"Duck", "badduck"},        {"Pumpkin", "pumpkin"}};
    for (const Look& l : looks)
        if (kind.find(l.part) != std::string_view::npos)
            return l.figure;
    return "zombie";
}

bool isBossKind(std::string_view kind) {
    return kind.starts_with("Giant") || kind == "ZombieLord" || kind == "OldWitch" ||
           kind == "GrievelingKing" || kind == "DarkSpectreLord" || kind == "Nightmare";
}

std::unique_ptr<SceneObject> standInMonster(std::string_view kind) {
    auto root = std::make_unique<SceneObject>(std::string(kind));
    root->tag = "Enemy";
    root->layer = GameLayers::kEnemy;
    const bool boss = isBossKind(kind);
    const float scale = boss ? 2.5f : 1.0f;
    root->transform().setLocalScale({scale, scale, 1});
    const std::string_view figure = standInFigure(kind);
    art::buildFigure(*root, figure, boss ? 60 : 20, SortingLayers::defaultId(), boss);
    root->addBehaviour<Animator>().style = art::figureStyle(figure);
    root->addBehaviour<StandInWalk>().speed = boss ? 1.0f : 1.6f;
    return root;
}

std::unique_ptr<SceneObject> standInCoin() {
    auto coin = std::make_unique<SceneObject>("Coin");
    coin->tag = "Coin";
    coin->layer = GameLayers::kCoin;
    coin->addBehaviour<SpriteRenderer>("coin").orderInLayer = 50;
    Body& body = coin->addBehaviour<Body>();
    body.setFixedRotation(true);
    // The jump-out speed is up to 29 m/s: at plain gravity a coin would climb 40 m and stay out
    // of sight for five seconds. Four times as heavy, it arcs about 10 m and lands within 3 s.
    body.setGravityScale(4.0f);
    auto& shape = coin->addBehaviour<CircleShape>(0.4f);
    shape.setBounciness(0.5f);
    // That gravity adds 0.78 m/s a step: at Box2D's usual 1 m/s a coin at rest kept hopping a
    // centimetre every few steps and never fell asleep. Below 2 m/s it lands and stays.
    shape.setBounceThreshold(2.0f);
    coin->addBehaviour<Coin>();
    return coin;
}

/// The field: 80 m of ground, its top at y = 0, with a wall at each end.
constexpr float kGroundWidth = 80.0f;
constexpr float kEdgeWallHeight = 50.0f; // over the highest a monster is thrown or hops
constexpr float kEdgeWallThickness = 2.0f;

void addGround(Scene& scene) {
    SceneObject& ground = scene.createRoot("Ground");
    ground.layer = GameLayers::kGround;
    ground.transform().setPosition({0, -1.0f, 0});
    ground.addBehaviour<Body>(BodyType::staticBody);
    ground.addBehaviour<BoxShape>(Vec2{kGroundWidth, 2.0f});
    // A monster pushed along the ground (a grenade's knock on a frictionless hopper keeps it
    // sliding) stops at a wall instead of going over the end into the fall below, and so does
    // a player who walks that far.
    for (const float side : {-1.0f, 1.0f}) {
        SceneObject& wall = ground.createChild(side < 0.0f ? "Edge Left" : "Edge Right");
        wall.layer = GameLayers::kFieldEdge;
        wall.transform().setLocalPosition(
            {side * 0.5f * (kGroundWidth + kEdgeWallThickness), 1.0f + 0.5f * kEdgeWallHeight, 0});
        wall.addBehaviour<BoxShape>(Vec2{kEdgeWallThickness, kEdgeWallHeight});
    }
}

// Objects each slot of a pool builds while the level loads, so play builds none: the coins of a
// wave, and the shots and effects of a busy moment.
constexpr int kPrebuiltObjectsPerSlot = 32;
constexpr int kPrebuiltShotsPerSlot = 8;
// Damage numbers, coins and XP of a busy moment float at once: a pool of texts each.
constexpr int kPrebuiltTextsPerSlot = 24;

template <class Pool, class Entries> Pool& addPool(Scene& scene, const char* name, Entries Pool::*field) {
    SceneObject& o = scene.createRoot(name);
    Pool& pool = o.addBehaviour<Pool>();
    pool.*field = Pool::defaultEntries();
    return pool;
}

void addPools(Scene& scene) {
    addPool(scene, "Pooled Objects", &PooledObjects::objs).prebuiltPerSlot = kPrebuiltObjectsPerSlot;
    addPool(scene, "Pooled Bullets", &PooledBullets::bullets).prebuiltPerSlot = kPrebuiltShotsPerSlot;
    addPool(scene, "Pooled Enemies", &PooledEnemies::monsters);
    addPool(scene, "Pooled Enemy Bullets", &PooledEnemyBullets::bullets).prebuiltPerSlot =
        kPrebuiltShotsPerSlot;
    addPool(scene, "Pooled Particles", &PooledParticles::particles).prebuiltPerSlot = kPrebuiltShotsPerSlot;
    addPool(scene, "Pooled Sign Icons", &PooledSignIcons::signs);
}

/// The hearse waits off the left edge and drives across this long after play starts.
constexpr float kCarStartX = -30.0f;
constexpr float kCarDelay = 25.0f;

void addCar(Scene& scene) {
    const Template* car = Resources::loadTemplate(kCarTemplate);
    if (!car) {
        log::error("no object template \"{}\": the level has no car", kCarTemplate);
        return;
    }
    std::unique_ptr<SceneObject> tree = car->build();
    tree->transform().setPosition({kCarStartX, 0, 0});
    if (auto* driver = tree->getBehaviour<CarController>())
        driver->delay = kCarDelay;
    scene.addRoot(std::move(tree));
}

void addSpawner(Scene& scene, const LevelInfo* info, UiText& banner, UiText& counter) {
    SceneObject& o = scene.createRoot("WavesController");
    o.createChild("Spawn Area"); // child 0 is not a spawn point
    o.createChild("Spawn Left").transform().setPosition({-kSpawnPointX, 0, 0});
    o.createChild("Spawn Right").transform().setPosition({kSpawnPointX, 0, 0});
    auto& w = o.addBehaviour<WavesController>();
    w.waveUIText = &banner;
    w.waveInfoText = &counter;
    if (!info)
        return;
    w.spawnDelay = info->spawnDelay;
    w.waves = info->waves;
    w.bos = pool_templates::monster(info->boss);
    w.totalBos = info->totalBos;
    w.bosAtFinal = info->bosAtFinal;
}

void addRewards(Scene& scene, const LevelInfo* info) {
    SceneObject& o = scene.createRoot("RewardsController");
    o.addBehaviour<RewardsController>().ready = info && info->ready;
    SceneObject& chest = o.createChild("Chest");
    chest.addBehaviour<Body>().setFixedRotation(true);
    chest.addBehaviour<BoxShape>(Vec2{1.4f, 1.0f}, Vec2{0, 0.5f});
    SceneObject& trigger = chest.createChild("Reward Chest");
    trigger.addBehaviour<BoxShape>(Vec2{1.6f, 1.2f}, Vec2{0, 0.5f}).setTrigger(true);
    trigger.addBehaviour<RewardChest>();
    trigger.createChild("Closed").addBehaviour<SpriteRenderer>("chest").orderInLayer = 5;
    trigger.createChild("Open").addBehaviour<SpriteRenderer>("chest/open").orderInLayer = 5;
    chest.setActive(false);
}

void addHud(SceneObject& canvasRoot, UiText*& banner, UiText*& counter) {
    UiImage& coins = ui::panel(canvasRoot, "Coin Panel", {140, 670}, {220, 60});
    ui::image(coins.object(), "Coin Icon", {-74, 0}, "icon/coin", {36, 36});
    UiText& total = ui::label(coins.object(), "Coins", {-48, -1}, "0", 28, true, art::kCoin);
    total.align = UiText::Align::left;
    total.pivot = {0.0f, 0.5f};
    total.size = {150, 40};
    total.object().addBehaviour<GetTotalCoins>().text = &total;

    counter = &ui::label(canvasRoot, "Wave Info", {640, 680}, "", 26, true);
    counter->size = {300, 40};
    banner = &ui::label(canvasRoot, "Wave Banner", {640, 470}, "", 72, true, art::kCoin);
    banner->size = {900, 110};
    banner->object().addBehaviour<HideAfter>();
    banner->object().setActive(false);
}

/// A popup window panel with a title and a line of text; its buttons are added by the caller.
SceneObject& popupPanel(SceneObject& popup, const char* name, std::string_view title, std::string_view line) {
    UiImage& p = ui::panel(popup, name, kScreenCentre, {560, 320});
    ui::label(p.object(), "Title", {0, 100}, title, 40, true, art::kCoin).size = {500, 56};
    ui::label(p.object(), "Text", {0, 24}, line, 26, false).size = {500, 80};
    p.object().setActive(false);
    return p.object();
}

} // namespace

SceneObject& addPopupWindow(SceneObject& canvasRoot) {
    SceneObject& popupObject = ui::uiObject(canvasRoot, "Popup Window", {0, 0});
    auto& popup = popupObject.addBehaviour<PopupWindow>();
    Ref<PopupWindow> ref(&popup);
    auto closing = [ref] {
        if (ref)
            ref->close();
    };

    UiImage& backdrop = ui::image(popupObject, "Backdrop", kScreenCentre, "", {1280, 720});
    backdrop.color = Color{0.0f, 0.0f, 0.0f, 0.6f}; // dims the game and takes the touches under it
    backdrop.object().setActive(false);

    // Child 1 of the message window is its text.
    SceneObject& message = popupPanel(popupObject, "Message Window", "NOTICE", "");
    ui::button(message, "OK", {0, -100}, "ui/button", "OK", {200, 64}).addListener(closing);

    SceneObject& exit = popupPanel(popupObject, "Exit Window", "LEAVE?", "Leave the night watch for now?");
    ui::button(exit, "Yes", {-110, -100}, "ui/buttonRed", "YES", {180, 64}).addListener([ref] {
        if (ref)
            ref->exitGame();
    });
    ui::button(exit, "No", {110, -100}, "ui/button", "NO", {180, 64}).addListener(closing);

    SceneObject& rate = popupPanel(popupObject, "Rate Window", "ENJOYING IT?", "Tell us how the night went.");
    // The rate button opens the store page and closes the popup itself.
    auto& rateLink = ui::button(rate, "Rate", {-110, -100}, "ui/buttonGreen", "RATE", {180, 64})
                         .object()
                         .addBehaviour<OpenUrlOnClick>();
    rateLink.url = platform::Config::getString("web/rateAddress", "");
    rateLink.isRate = true;
    ui::button(rate, "Later", {110, -100}, "ui/button", "LATER", {180, 64}).addListener(closing);

    SceneObject& video =
        popupPanel(popupObject, "Rewards Video Window", "A CHEST!", "Watch a video for its reward?");
    ui::button(video, "Watch", {-110, -100}, "ui/buttonGreen", "WATCH", {180, 64})
        .object()
        .addBehaviour<ShowRewardsVideoOnClick>();
    ui::button(video, "Continue", {110, -100}, "ui/button", "PLAY ON", {180, 64})
        .object()
        .addBehaviour<PlayRewardsVideoOnClick>();
    return popupObject;
}

void registerLevelStandIns() {
    // A slot that has its template keeps it: stand-ins never replace the game's own.
    auto standIn = [](std::string path, Template::Builder build) {
        if (!Resources::hasTemplate(path))
            Resources::registerTemplate(std::move(path), std::move(build));
    };
    for (int k = 0; k < kMonsterKindCount; ++k) {
        const std::string_view kind = kMonsterNames[static_cast<std::size_t>(k)];
        standIn(pool_templates::monster(static_cast<MonstersName>(k)),
                [kind] { return standInMonster(kind); });
    }
    standIn(std::string(pool_templates::kObjects[PooledObjects::COIN]), standInCoin);
}

void buildLevelScene(Scene& scene, int level) {
    const LevelInfo* info = LevelRegistry::get().find(level);
    if (!info)
        log::error("no entry for level {} in levels.json: the level has no waves", level);
    scene.createRoot("GameController").addBehaviour<GameController>();
    if (QuitWhenOver::inEveryLevel)
        scene.createRoot("Quit When Over").addBehaviour<QuitWhenOver>();
    addScenePlayers(scene, info && info->music == "boss" ? sound::kBossMusic : sound::kLevelMusic);
    addCameraAndBackdrop(scene, info ? std::string_view(info->place) : std::string_view("graveyard"));
    addGround(scene);

    // The pools first: the player's weapons look for them when they first start.
    addPools(scene);
    // Off the left edge: the walk-in of the start state brings the player to the middle.
    placePlayer(scene, {kPlayerStartX, 0, 0});
    addRewards(scene, info);

    // The start, play, pause, win and game-over panels, the popup window and the loading cover.
    SceneObject& canvasRoot = screens::buildLevelPanels(scene);
    UiText* banner = nullptr;
    UiText* counter = nullptr;
    addHud(canvasRoot, banner, counter);
    placePlayerHud(canvasRoot);
    SceneObject& texts = ui::uiObject(canvasRoot, "Pooled UI", {0, 0});
    auto& floatingTexts = texts.addBehaviour<PooledUI>();
    floatingTexts.poolUI = PooledUI::defaultEntries();
    floatingTexts.prebuiltPerSlot = kPrebuiltTextsPerSlot;
    addSpawner(scene, info, *banner, *counter);
    if (info && info->car)
        addCar(scene);
}

} // namespace game
