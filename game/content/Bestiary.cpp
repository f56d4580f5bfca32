#include "game/content/Bestiary.h"

#include "game/GameLayers.h"
#include "game/content/EnemyShotTemplates.h"
#include "game/content/LevelScene.h"
#include "game/content/UiKit.h"
#include "game/content/art/Figures.h"
#include "game/content/art/Palette.h"
#include "game/content/monsters/MonsterBuilders.h"
#include "game/content/monsters/MonsterRegistry.h"
#include "game/enemies/Bouncing.h"
#include "game/enemies/CarController.h"
#include "game/enemies/EnemyAI.h"
#include "game/enemies/EnemyProjectiles.h"
#include "game/enemies/FlyingAttack.h"
#include "game/enemies/FlyingController.h"
#include "game/enemies/MeleeAttack.h"
#include "game/enemies/RangeAttack.h"
#include "game/enemies/SuicideAttack.h"
#include "game/flow/GameController.h"
#include "game/flow/MonstersName.h"
#include "game/flow/SceneNames.h"
#include "game/pools/PooledEnemyBullets.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace game {

using namespace platform;

namespace {

// The grid on the 1280x720 reference screen: eight cells across, 160 x 144 pixels each, the
// lowest 20 pixels of a cell its label band, the ground line right above it.
constexpr int kColumns = 8;
constexpr float kCellPixelsW = 160.0f;
constexpr float kCellPixelsH = 144.0f;
constexpr float kLabelPixels = 20.0f;
// The camera shows 33 world units of height: a regular monster stands about 80 pixels tall.
constexpr float kOrthographicSize = 16.5f;
constexpr float kPixelsPerUnit = 360.0f / kOrthographicSize;
constexpr float kCellW = kCellPixelsW / kPixelsPerUnit;
constexpr float kCellH = kCellPixelsH / kPixelsPerUnit;
// What keeps every figure inside its cell: bosses drawn at most kMaxBossScale, no figure with its
// hover taller than kMaxFigureHeight world units (a boss may be a little taller, so it stays larger
// than its kin), fliers hovering at kSheetHover and bouncers leaping no faster than kSheetBounce.
// A flier holds itself up to one unit under its hover height, so a whole number is what it keeps.
constexpr float kMaxBossScale = 1.35f;
constexpr float kMaxScale = 1.25f;
constexpr float kMaxFigureHeight = 5.0f;
constexpr float kMaxBossFigureHeight = 5.6f;
constexpr float kSheetHover = 2.0f;
constexpr float kSheetBounce = 5.0f;
// The stand-in of the player at the left of each cell, and the distance of a shooter from it.
constexpr float kTargetInset = 1.2f;
constexpr float kTargetScale = 0.85f;
constexpr float kShooterGap = 4.6f;
constexpr float kFlierGap = 3.4f;
// A flier's range ray looks down at 45 degrees or steeper: a flier that shoots starts close.
constexpr float kFlyingShooterGap = 2.2f;
// Seconds a shot has been in flight, or a dive under way, when the sheet shows it.
constexpr float kInFlight = 0.2f;
// The hearse's cell spans the rest of the last row.
constexpr int kCarCellSpan = kColumns - kMonsterKindCount % kColumns;

/// The centre of a cell's ground line in world units, `span` cells wide.
Vec2 cellGround(int index, int span = 1) {
    const int column = index % kColumns;
    const int row = index / kColumns;
    const float left = static_cast<float>(column) * kCellPixelsW;
    const float centreX = left + 0.5f * kCellPixelsW * static_cast<float>(span);
    const float ground = 720.0f - static_cast<float>(row + 1) * kCellPixelsH + kLabelPixels;
    return {(centreX - 640.0f) / kPixelsPerUnit, (ground - 360.0f) / kPixelsPerUnit};
}

/// The cell under a world point, or -1.
int cellAt(Vec3 world) {
    const float x = world.x * kPixelsPerUnit + 640.0f;
    const float y = world.y * kPixelsPerUnit + 360.0f;
    const int column = static_cast<int>(std::floor(x / kCellPixelsW));
    const int row = static_cast<int>(std::floor((720.0f - y) / kCellPixelsH));
    if (column < 0 || column >= kColumns || row < 0)
        return -1;
    return std::min(row * kColumns + column, kMonsterKindCount);
}

/// Seconds from the start of a monster's attack to the moment its cell shows: a shot in flight,
/// a dive under way, a fuse near its end, or the strike with its slash.
float showOffset(SceneObject& monster) {
    if (auto* fuse = monster.getBehaviour<SuicideAttack>())
        return 0.8f * fuse->attackingDelay;
    // A brawler that strikes and shoots in one attack shows the strike.
    if (auto* strike = monster.getBehaviour<MeleeAttack>(); strike && !monster.getBehaviour<Bouncing>())
        return std::max(0.5f * strike->attackingReturnTime, strike->particleDelay + 0.05f);
    if (auto* shot = monster.getBehaviour<RangeAttack>())
        return shot->attackingDelay + kInFlight;
    if (auto* dive = monster.getBehaviour<FlyingAttack>())
        return dive->attackingDelay + kInFlight;
    return 0.0f;
}

/// Points every monster and projectile at its own cell's target, and times the attacks.
class BestiaryDirector : public Behaviour {
  public:
    std::vector<Ref<SceneObject>> targets; // by cell
    std::vector<Ref<SceneObject>> monsters;

    void start() override {
        if (GameController* gc = GameController::s.get())
            gc->state = GameController::State::play;
        m_start = Time::time;
    }

    void update() override {
        if (m_armed)
            return;
        m_armed = true; // every monster has started by the first update
        for (std::size_t i = 0; i < monsters.size(); ++i)
            if (SceneObject* m = monsters[i].get())
                arm(*m, targets[i].get());
    }

    void lateUpdate() override {
        aimNewShots();
        // The sheet holds still from its moment on, so any later frame draws the same picture.
        if (Time::time >= m_start + kBestiaryShowSeconds)
            Time::timeScale = 0.0f;
    }

  private:
    void arm(SceneObject& monster, SceneObject* target) {
        if (auto* ai = monster.getBehaviour<EnemyAI>()) {
            ai->target = target;
            // The attack starts on the first step past nextRate.
            ai->nextRate = m_start + kBestiaryShowSeconds - showOffset(monster) - Time::deltaTime;
        }
        if (auto* bounce = monster.getBehaviour<Bouncing>()) {
            bounce->target = target;
            // Launched toward the target, which stands on its left, and kept low enough for
            // the cell.
            bounce->velocityY = std::min(bounce->velocityY, kSheetBounce);
            if (auto* body = monster.getBehaviour<Body>())
                body->setVelocity({-bounce->velocityX, bounce->velocityY});
            monster.transform().setEulerAngles({0, 0, 0});
        }
    }

    /// A projectile the pool has just switched on found no player: it is aimed here instead, the
    /// way it aims at the player in a level.
    void aimNewShots() {
        PooledEnemyBullets* pool = PooledEnemyBullets::pooled.get();
        if (!pool)
            return;
        m_now.clear();
        collectActive(pool->object(), m_now);
        for (SceneObject* shot : m_now)
            if (std::find(m_before.begin(), m_before.end(), shot) == m_before.end())
                aim(*shot);
        m_before.swap(m_now);
    }

    static void collectActive(SceneObject& o, std::vector<SceneObject*>& out) {
        for (const auto& c : o.children()) {
            if (!c->activeSelf())
                continue;
            if (c->getBehaviour<EnemyBulletShoot>() || c->getBehaviour<EnemyBulletThrowController>() ||
                c->getBehaviour<GoToTarget>())
                out.push_back(c.get());
            else
                collectActive(*c, out);
        }
    }

    void aim(SceneObject& shot) {
        const int cell = cellAt(shot.transform().position());
        if (cell < 0 || cell >= static_cast<int>(targets.size()))
            return;
        SceneObject* target = targets[static_cast<std::size_t>(cell)].get();
        if (!target)
            return;
        const Vec3 from = shot.transform().position();
        const Vec3 to = target->transform().position();
        Body* body = shot.getBehaviour<Body>();
        if (auto* s = shot.getBehaviour<EnemyBulletShoot>()) {
            s->target = target;
            const Vec2 d = (to - from).xy().normalized();
            shot.transform().setEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f});
            if (body)
                body->addForce(d * s->shootSpeed);
        } else if (auto* t = shot.getBehaviour<EnemyBulletThrowController>()) {
            t->target = target;
            PhysicsWorld* world = PhysicsWorld::current();
            if (body && world) {
                const float g = world->gravity().length() * body->gravityScale();
                const auto v = EnemyBulletThrowController::throwVelocity(from, to, t->throwAngle, g);
                body->setVelocity(v ? *v : Vec2{});
            }
        } else if (auto* g = shot.getBehaviour<GoToTarget>()) {
            g->target = target;
            g->targetDirection = to - from;
        }
    }

    bool m_armed = false;
    float m_start = 0.0f; // game time at the scene's first start
    std::vector<SceneObject*> m_before;
    std::vector<SceneObject*> m_now;
};

/// The level pieces the sheet keeps: the game state, the sound, the camera and the pools.
bool keptFromLevel(std::string_view name) {
    return name == "GameController" || name == "SoundController" || name == "MusicController" ||
           name == "Main Camera" || name.starts_with("Pooled");
}

/// A static box on the ground layer.
void solid(SceneObject& parent, const char* name, Vec2 at, Vec2 size) {
    SceneObject& o = parent.createChild(name);
    o.layer = GameLayers::kGround;
    o.transform().setPosition({at.x, at.y, 0});
    o.addBehaviour<Body>(BodyType::staticBody);
    o.addBehaviour<BoxShape>(size);
}

/// The ground, two walls that keep bouncers in, and a shaded backdrop.
void cellStage(SceneObject& cell, Vec2 ground, int span, int index) {
    const float w = kCellW * static_cast<float>(span);
    solid(cell, "Ground", {ground.x, ground.y - 0.5f}, {w, 1.0f});
    solid(cell, "Wall Left", {ground.x - 0.5f * w + 0.1f, ground.y + 0.5f * kCellH}, {0.2f, kCellH});
    solid(cell, "Wall Right", {ground.x + 0.5f * w - 0.1f, ground.y + 0.5f * kCellH}, {0.2f, kCellH});
    SceneObject& back = cell.createChild("Backdrop");
    const float whiteUnits = 4.0f / SpriteAtlas::kPixelsPerUnit; // the "white" sprite's side
    back.transform().setPosition({ground.x, ground.y + 0.5f * (kCellH - kLabelPixels / kPixelsPerUnit), 5});
    back.transform().setLocalScale({w / whiteUnits, kCellH / whiteUnits, 1});
    auto& r = back.addBehaviour<SpriteRenderer>("white");
    const bool odd = (index / kColumns + index % kColumns) % 2 == 1;
    r.color = odd ? Color::hex(0x2a2450) : Color::hex(0x231e44);
    r.orderInLayer = -1000;
}

/// A stand-in of the player facing right, on the player's layer so the range rays meet it.
SceneObject& addTarget(SceneObject& cell, Vec2 ground) {
    SceneObject& t = cell.createChild("Target");
    t.layer = GameLayers::kPlayer;
    t.transform().setPosition({ground.x - 0.5f * kCellW + kTargetInset, ground.y, 0});
    t.transform().setEulerAngles({0, 180, 0});
    t.transform().setLocalScale({kTargetScale, kTargetScale, 1});
    t.addBehaviour<Body>(BodyType::kinematic);
    t.addBehaviour<BoxShape>(Vec2{1.0f, 3.2f}, Vec2{0, 1.6f});
    art::buildFigure(t, "player", 10);
    t.addBehaviour<Animator>().style = art::figureStyle("player");
    return t;
}

/// The sheet's copy of a kind's row: a boss made small enough for its cell, a flier hovering low.
MonsterRow sheetRow(MonstersName kind) {
    MonsterRow row = MonsterRegistry::row(kind);
    row.hover = std::min(row.hover, kSheetHover);
    const bool flies = row.family.find("flier") != std::string::npos;
    const float room = (row.boss ? kMaxBossFigureHeight : kMaxFigureHeight) - (flies ? row.hover : 0.0f);
    row.scale =
        std::min({row.scale, row.boss ? kMaxBossScale : kMaxScale, room / art::figureHeight(row.figure)});
    return row;
}

/// How far right of the target a kind starts: shooters at a shooting distance, fliers a little
/// nearer, the rest just inside their reach.
float startGap(const MonsterRow& row, SceneObject& monster) {
    if (monster.getBehaviour<RangeAttack>() && monster.getBehaviour<FlyingController>())
        return kFlyingShooterGap;
    if (monster.getBehaviour<RangeAttack>())
        return std::min(kShooterGap, row.attackRange);
    if (monster.getBehaviour<FlyingAttack>())
        return kFlierGap;
    if (monster.getBehaviour<Bouncing>())
        return kFlierGap;
    return std::max(0.5f + 0.8f * row.attackRange, 1.4f * row.scale);
}

void label(SceneObject& canvas, int index, int span, std::string_view text) {
    const int column = index % kColumns;
    const int row = index / kColumns;
    const float w = kCellPixelsW * static_cast<float>(span);
    const Vec2 centre{static_cast<float>(column) * kCellPixelsW + 0.5f * w,
                      720.0f - static_cast<float>(row + 1) * kCellPixelsH + 0.5f * kLabelPixels};
    UiImage& band = ui::image(canvas, "Band", centre, "", {w - 2.0f, kLabelPixels});
    band.color = Color::hex(0x15121f, 0.92f);
    band.raycastTarget = false;
    // The longest names take a size smaller to stay inside their cell.
    const float size = text.size() > 15 ? 13.0f : 15.0f;
    UiText& t = ui::label(band.object(), "Name", {0, 0}, text, size, true, art::kCoin);
    t.size = {w - 4.0f, kLabelPixels};
    t.raycastTarget = false;
}

void addCar(SceneObject& cells, SceneObject& canvas) {
    const int index = kMonsterKindCount;
    SceneObject& cell = cells.createChild(kBestiaryCarCell);
    const Vec2 ground = cellGround(index, kCarCellSpan);
    cellStage(cell, ground, kCarCellSpan, index);
    addTarget(cell, cellGround(index + kCarCellSpan - 1)).transform().setEulerAngles({0, 0, 0});
    label(canvas, index, kCarCellSpan, "Hearse (car hazard)");
    const Template* t = Resources::loadTemplate(kCarTemplate);
    if (!t) {
        log::error("no object template \"{}\": the bestiary has no hearse", kCarTemplate);
        return;
    }
    auto car = t->build();
    if (auto* driver = car->getBehaviour<CarController>()) {
        // It waits, then drives right: in the middle of its cell at the moment the sheet shows.
        driver->delay = 0.8f;
        car->transform().setPosition(
            {ground.x - driver->speed * (kBestiaryShowSeconds - driver->delay), ground.y, 0});
    }
    cell.addChild(std::move(car));
}

void buildBestiary(Scene& scene) {
    buildLevelScene(scene, 1);
    for (const auto& root : scene.roots())
        if (!keptFromLevel(root->name))
            root->setActive(false);
    if (SceneObject* cam = scene.findRoot("Main Camera")) {
        cam->transform().setPosition({0, 0, -10});
        if (auto* camera = cam->getBehaviour<Camera>()) {
            camera->orthographicSize = kOrthographicSize;
            camera->backgroundColor = art::kOutline;
        }
    }

    SceneObject& cells = scene.createRoot("Bestiary Cells");
    SceneObject& canvas = ui::canvas(scene.createRoot("Bestiary Labels"), 10);
    auto& director = scene.createRoot("Bestiary Director").addBehaviour<BestiaryDirector>();
    for (int k = 0; k < kMonsterKindCount; ++k) {
        const auto kind = static_cast<MonstersName>(k);
        const MonsterRow row = sheetRow(kind);
        SceneObject& cell = cells.createChild(std::string(monsterName(kind)));
        const Vec2 ground = cellGround(k);
        cellStage(cell, ground, 1, k);
        SceneObject& target = addTarget(cell, ground);
        label(canvas, k, 1, monsterName(kind));
        auto built = familyBuilder(row.family)(row);
        const float gap = startGap(row, *built);
        built->transform().setPosition({target.transform().position().x + gap, ground.y, 0});
        SceneObject& monster = cell.addChild(std::move(built));
        director.targets.emplace_back(&target);
        director.monsters.emplace_back(&monster);
    }
    addCar(cells, canvas);
}

} // namespace

void registerBestiary() {
    SceneManager::registerScene(kBestiaryScene, buildBestiary);
}

} // namespace game
