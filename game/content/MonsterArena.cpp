/*
 * Builds test scenes on top of level 1's scene: one where a gunner fires at a steady stream of
 * monsters, and lineups where chosen kinds stand still until they are struck together. Both switch
 * off the level's WavesController and add behaviours of their own, so buildLevelScene has to run
 * first. Once the scene starts, those behaviours work through timed calls: ArenaWaves spawns from
 * the pool, ArenaGunner shoots what is tagged Enemy, and LineupKiller strikes once.
 */
#include "game/content/MonsterArena.h"

#include "game/GameLayers.h"
#include "game/content/LevelScene.h"
#include "game/content/ScenePieces.h"
#include "game/content/monsters/MonsterRegistry.h"
#include "game/enemies/EnemyHitController.h"
#include "game/flow/GameController.h"
#include "game/pools/PooledEnemies.h"
#include "game/presentation/CameraController.h"
#include "platform/core/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/Shape.h"

#include <cmath>
#include <span>
#include <vector>

namespace game {

using namespace platform;

namespace {

// The order here is both the spawn order of ArenaWaves and the left-to-right order of the first
// lineup.
constexpr MonstersName kRealKinds[] = {MonstersName::Zombie,      MonstersName::Soiling,
                                       MonstersName::Hellfox,     MonstersName::BeaterZombie,
                                       MonstersName::GiantZombie, MonstersName::GiantHellfox};

/// Shoots the nearest live monster on screen every `every` seconds, a headshot now and then.
class ArenaGunner : public Behaviour {
  public:
    float every = 0.45f;
    int damage = 14;

    void start() override {
        if (GameController* gc = GameController::s.get())
            gc->state = GameController::State::play;
        // The first shot comes after one second. The interval is passed on once here, so a
        // different value has to be set before start runs.
        invokeRepeating(&ArenaGunner::fire, 1.0f, every);
    }

    void fire() {
        SceneObject::findAllWithTag("Enemy", m_enemies);
        EnemyHitController* best = nullptr;
        float bestDistance = 1e9f;
        const float x = transform().position().x;
        for (SceneObject* e : m_enemies) {
            auto* hit = e->getBehaviour<EnemyHitController>();
            if (!hit || hit->isDie || !hit->isInsideViewScreen())
                continue;
            // Distance counts along x only, on either side: from x 0, a monster at -3 wins over
            // one at 5. On a tie the first one found stays.
            const float d = std::fabs(e->transform().position().x - x);
            if (d < bestDistance) {
                bestDistance = d;
                best = hit;
            }
        }
        // Emptied on every path, so that no pointer to a monster is held until the next shot, when
        // it may be gone.
        m_enemies.clear();
        if (!best)
            return;
        const bool headshot = Random::range(0, 4) == 0;
        SceneObject* part = best->object().find(headshot ? "head" : "torso");
        const Vec3 at = part ? part->transform().position() : best->transform().position();
        // hit takes no position, so the place is passed first. The contact point is moved 0.3
        // toward the gunner: with the gunner at x 0 and the part at 5, it is 4.7. A monster
        // without the named part is hit at its own position, with no body.
        best->getHitPos(part ? part->getBehaviour<Body>() : nullptr, at + Vec3{x < at.x ? -0.3f : 0.3f, 0, 0},
                        at);
        best->hit(damage, 3, headshot);
        if (CameraController* camera = CameraController::main())
            camera->shoot();
    }

  private:
    std::vector<SceneObject*> m_enemies;
};

/// Spawns the real kinds in turn from both sides, the way a wave would.
class ArenaWaves : public Behaviour {
  public:
    void start() override { invokeRepeating(&ArenaWaves::next, 0.2f, 1.6f); }
    void next() {
        PooledEnemies* pool = PooledEnemies::p.get();
        if (!pool)
            return;
        const MonstersName kind = kRealKinds[m_next % std::size(kRealKinds)];
        // Even turns come from the right, odd ones from the left. As there are six kinds, each
        // keeps its side: Zombie enters from the right every time, Soiling from the left. An odd
        // number of kinds would make them swap sides each round.
        const float side = (m_next % 2 == 0) ? 1.0f : -1.0f;
        pool->spawn(static_cast<int>(kind), {side * kSpawnPointX, 0, 0}, Quat::identity());
        // Advances only after a spawn, so a turn without a pool skips no kind.
        ++m_next;
    }

  private:
    std::size_t m_next = 0;
};

/// Gives the scene's player a body on the player's layer, so the monsters' range rays meet it.
void makeTarget(Scene& scene) {
    SceneObject* player = scene.findRoot("Player");
    if (!player)
        return;
    player->addBehaviour<Body>(BodyType::kinematic);
    // The centre is half the height up, so the box stands on the player's origin and reaches from
    // 0 to 3.2 above it.
    player->addBehaviour<BoxShape>(Vec2{1.0f, 3.2f}, Vec2{0, 1.6f});
    player->addBehaviour<ArenaGunner>();
}

void buildArena(Scene& scene) {
    buildLevelScene(scene, 1);
    makeTarget(scene);
    // The level's own waves stay out of the way: the arena sends its own.
    if (SceneObject* waves = scene.findRoot("WavesController"))
        waves->setActive(false);
    scene.createRoot("Arena Waves").addBehaviour<ArenaWaves>();
}

/// Kills every monster of the lineup at once.
class LineupKiller : public Behaviour {
  public:
    float after = 4.0f;
    void start() override {
        if (GameController* gc = GameController::s.get())
            gc->state = GameController::State::play;
        invoke(&LineupKiller::killAll, after);
    }
    void killAll() {
        std::vector<SceneObject*> enemies;
        SceneObject::findAllWithTag("Enemy", enemies);
        for (SceneObject* e : enemies)
            if (auto* hit = e->getBehaviour<EnemyHitController>()) {
                const Vec3 at = e->transform().position() + Vec3{0.4f, 1.5f, 0};
                hit->getHitPos(nullptr, at, at);
                hit->hit(100000, 4, false);
            }
    }
};

// The lineup's pages, each as many kinds as stand across one screen.
constexpr MonstersName kLineupUndead[] = {MonstersName::Zombie,       MonstersName::ZombieArcher,
                                          MonstersName::ZombiePolice, MonstersName::ZombieWarrior,
                                          MonstersName::Cryptfreak,   MonstersName::HornedCryptfreak,
                                          MonstersName::BeaterZombie, MonstersName::ZombieLord};
constexpr MonstersName kLineupOthers[] = {
    MonstersName::GreedyEater, MonstersName::HornedGreedyEater, MonstersName::Greiveling,
    MonstersName::StinkSeeker, MonstersName::NastyLily,         MonstersName::GhostBird,
    MonstersName::Fle,         MonstersName::FurBeast,          MonstersName::Soiling};
constexpr MonstersName kLineupBosses[] = {MonstersName::GiantZombie, MonstersName::GiantHellfox,
                                          MonstersName::GrievelingKing, MonstersName::Nightmare};

void buildLineup(Scene& scene, std::span<const MonstersName> kinds) {
    buildLevelScene(scene, 1);
    // No target: the monsters stand and breathe where they are put.
    if (SceneObject* player = scene.findRoot("Player"))
        player->tag = "Untagged";
    if (SceneObject* waves = scene.findRoot("WavesController"))
        waves->setActive(false);
    // x is the left edge of the next slot. At scale 1 the first monster stands at -15 + 1.2 =
    // -13.8 and the next slot starts at -11.8; at scale 2 these are -12.6 and -9.2.
    float x = -15.0f;
    for (MonstersName kind : kinds) {
        const Template* t = Resources::loadTemplate(MonsterRegistry::templatePath(kind));
        const MonsterRow& row = MonsterRegistry::row(kind);
        if (t) {
            auto monster = t->build();
            monster->transform().setPosition({x + 1.2f * row.scale, 0, 0});
            scene.addRoot(std::move(monster));
        }
        // Advances even when the template is missing, which leaves a gap and keeps the others in
        // place.
        x += 2.6f * row.scale + 0.6f;
    }
    scene.createRoot("Killer").addBehaviour<LineupKiller>();
}

} // namespace

void registerMonsterArena() {
    SceneManager::registerScene(kMonsterArenaScene, buildArena);
    SceneManager::registerScene(kMonsterLineupScene, [](Scene& s) { buildLineup(s, kRealKinds); });
    SceneManager::registerScene(kMonsterLineupUndeadScene, [](Scene& s) { buildLineup(s, kLineupUndead); });
    SceneManager::registerScene(kMonsterLineupOthersScene, [](Scene& s) { buildLineup(s, kLineupOthers); });
    SceneManager::registerScene(kMonsterLineupBossesScene, [](Scene& s) { buildLineup(s, kLineupBosses); });
}

} // namespace game
