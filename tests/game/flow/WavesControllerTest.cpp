#include "game/flow/WavesController.h"

#include "game/content/StartupScene.h"
#include "game/flow/GameController.h"
#include "game/flow/MonstersName.h"
#include "game/pools/PooledEnemies.h"
#include "game/profile/CoinManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::GameController;
using game::MonstersName;
using game::WavesController;
using platform::SceneObject;
using State = GameController::State;

namespace {

/// Something that appeared: the frame it came in, where, and whether it was the boss.
struct Arrival {
    int frame;
    float x;
    bool boss;
};
std::vector<Arrival> g_arrivals;

class ArrivalProbe : public platform::Behaviour {
  public:
    bool boss = false;
    void onEnable() override {
        g_arrivals.push_back({platform::Time::frameCount, transform().position().x, boss});
    }
};

std::unique_ptr<SceneObject> probe(bool boss) {
    auto o = std::make_unique<SceneObject>(boss ? "Boss" : "Monster");
    o->addBehaviour<ArrivalProbe>().boss = boss;
    return o;
}

struct Level {
    std::vector<int> sizes;
    float spawnDelay = 1.0f;
    int totalBos = 1;
    bool bosAtFinal = true;
    bool emptyKinds = false;
    bool unpooledKind = false; // the waves name only a kind the enemy pool has no entry for
};

/// A level scene with the stores, a game state holder, an enemy pool whose Zombie and Soiling
/// slots clone a probe, and a spawner whose spawn points stand at x -20 and 20.
class WavesFixture : public testing::Test {
  protected:
    void build(const Level& level) {
        g_arrivals.clear();
        game::loadDefaultConfigIfNeeded();
        platform::Resources::registerTemplate("prefabs/test/WaveMonster", [] { return probe(false); });
        platform::Resources::registerTemplate("prefabs/test/WaveBoss", [] { return probe(true); });
        platform::SceneManager::registerScene("Waves Test", [level](platform::Scene& scene) {
            game::addProfileStores(scene);
            scene.createRoot("GameController").addBehaviour<GameController>();
            auto& pool = scene.createRoot("Pooled Enemies").addBehaviour<game::PooledEnemies>();
            pool.monsters = game::PooledEnemies::defaultEntries();
            pool.monsters[static_cast<int>(MonstersName::Zombie)].obj = "prefabs/test/WaveMonster";
            pool.monsters[static_cast<int>(MonstersName::Soiling)].obj = "prefabs/test/WaveMonster";
            constexpr int kLastKind = game::kMonsterKindCount - 1;
            if (level.unpooledKind)
                pool.monsters.resize(kLastKind);

            SceneObject& canvas = scene.createRoot("Canvas");
            auto& banner = canvas.createChild("Banner").addBehaviour<platform::UiText>();
            banner.object().setActive(false);
            auto& counter = canvas.createChild("Counter").addBehaviour<platform::UiText>();

            SceneObject& spawner = scene.createRoot("Spawner");
            spawner.createChild("Not A Spawn Point").transform().setPosition({0, 0, 0});
            spawner.createChild("Left").transform().setPosition({-20, 0, 0});
            spawner.createChild("Right").transform().setPosition({20, 0, 0});
            auto& w = spawner.addBehaviour<WavesController>();
            w.waveUIText = &banner;
            w.waveInfoText = &counter;
            w.spawnDelay = level.spawnDelay;
            w.totalBos = level.totalBos;
            w.bosAtFinal = level.bosAtFinal;
            w.bos = "prefabs/test/WaveBoss";
            for (int size : level.sizes) {
                game::Waves wave;
                wave.totalMonsterSpawned = size;
                if (level.unpooledKind)
                    wave.monsters = {static_cast<MonstersName>(kLastKind)};
                else if (!level.emptyKinds)
                    wave.monsters = {MonstersName::Zombie, MonstersName::Soiling};
                w.waves.push_back(wave);
            }
        });
        ASSERT_TRUE(rt.loadScene("Waves Test"));
        gc = GameController::s.get();
        waves = WavesController::s.get();
        banner = waves->waveUIText.get();
        counter = waves->waveInfoText.get();
    }

    /// Sets `play` and steps the frame in which the spawner notices it; returns that frame.
    int play() {
        gc->state = State::play;
        rt.stepFrame();
        return platform::Time::frameCount;
    }

    /// Every spawned monster dies: switched off, counted down.
    void killAll() {
        for (auto& e : game::PooledEnemies::p->monsters)
            for (auto& m : e.list)
                if (m)
                    m->setActive(false);
        gc->availableEnemies = 0;
    }

    std::vector<int> arrivalFrames(int from) const {
        std::vector<int> out;
        for (const Arrival& a : g_arrivals)
            out.push_back(a.frame - from);
        return out;
    }

    platform::TestRuntime rt;
    GameController* gc = nullptr;
    WavesController* waves = nullptr;
    platform::UiText* banner = nullptr;
    platform::UiText* counter = nullptr;
};

} // namespace

TEST_F(WavesFixture, NothingSpawnsBeforeTheLevelPlays) {
    build({{3, 2}});
    rt.stepFrames(600);
    EXPECT_FALSE(waves->waveStarted);
    EXPECT_TRUE(g_arrivals.empty());
    EXPECT_EQ(waves->totalWaves, 2);
}

TEST_F(WavesFixture, TheWorkedExampleRunsOnGameTimeFrameByFrame) {
    build({{3, 2}});
    const int s = play();
    // Banner and counter in the very frame the level is found playing.
    EXPECT_TRUE(banner->object().activeSelf());
    EXPECT_EQ(banner->text(), "WAVE 1");
    EXPECT_EQ(counter->text(), "WAVE : 1/2");

    // 3 s of banner, then three monsters 1 s apart (60 frames at 1/60 s).
    rt.stepFrames(179);
    EXPECT_TRUE(g_arrivals.empty());
    rt.stepFrames(121);
    EXPECT_EQ(arrivalFrames(s), (std::vector<int>{180, 240, 300}));
    for (const Arrival& a : g_arrivals)
        EXPECT_TRUE(a.x == -20.0f || a.x == 20.0f) << a.x; // at a spawn point, never child 0
    EXPECT_EQ(gc->availableEnemies, 3);
    EXPECT_EQ(gc->totalEnemies, 3);

    // Polling until all three are dead: nothing changes however long they live.
    rt.stepFrames(600);
    EXPECT_EQ(banner->text(), "WAVE 1");
    EXPECT_EQ(waves->currentWave, 0);

    // The last death lands mid-poll: the next banner comes 1 to 2 s later.
    killAll();
    banner->object().setActive(false);
    const int killed = platform::Time::frameCount;
    ASSERT_TRUE(rt.stepUntil([&] { return banner->object().activeSelf(); }, 200));
    const int gap = platform::Time::frameCount - killed;
    EXPECT_GE(gap, 60);
    EXPECT_LE(gap, 120);
    EXPECT_EQ(banner->text(), "FINAL WAVE!");
    EXPECT_EQ(counter->text(), "WAVE : 2/2");
    EXPECT_EQ(waves->totalSpawned, 0);

    // Two monsters and the boss, 1 s apart after the 3 s banner.
    const int f = platform::Time::frameCount;
    g_arrivals.clear();
    rt.stepFrames(320);
    EXPECT_EQ(arrivalFrames(f), (std::vector<int>{180, 240, 300}));
    ASSERT_EQ(g_arrivals.size(), 3u);
    EXPECT_TRUE(g_arrivals[2].boss);
    EXPECT_EQ(gc->totalEnemies, 6);
    EXPECT_EQ(gc->availableEnemies, 3);

    // Cleared: a frame, 3 s, then the level is won.
    killAll();
    ASSERT_TRUE(rt.stepUntil([&] { return waves->currentWave == 2; }, 120));
    const int cleared = platform::Time::frameCount;
    ASSERT_TRUE(rt.stepUntil([&] { return gc->state == State::win; }, 400));
    EXPECT_EQ(platform::Time::frameCount - cleared, 181);
}

TEST_F(WavesFixture, APauseStretchesASpawnDelayByItsLength) {
    build({{3}, 1.0f, 0});
    const int s = play();
    rt.stepFrames(190); // first monster at 180
    platform::Time::timeScale = 0.0f;
    rt.stepFrames(30);
    platform::Time::timeScale = 1.0f;
    rt.stepFrames(200);
    EXPECT_EQ(arrivalFrames(s), (std::vector<int>{180, 270, 330}));
}

TEST_F(WavesFixture, TotalEnemiesIsEveryWaveAndTheBosses) {
    struct Case {
        Level level;
        int totalEnemies;
        int bosses;
    };
    const Case cases[] = {
        {{{4, 5, 6}, 0.5f, 1}, 16, 1},
        {{{2, 1}, 0.5f, 3}, 6, 3},
        {{{2, 1}, 0.5f, 3, false}, 3, 0}, // bosAtFinal off: no boss at all
        {{{2, 0}, 0.5f, 1}, 3, 1},        // an empty final wave still gets its boss
    };
    for (const Case& c : cases) {
        build(c.level);
        play();
        while (gc->state != State::win && platform::Time::frameCount < 20000) {
            rt.stepFrames(30);
            killAll();
        }
        EXPECT_EQ(gc->state, State::win);
        EXPECT_EQ(gc->totalEnemies, c.totalEnemies);
        int bosses = 0;
        for (const Arrival& a : g_arrivals)
            bosses += a.boss;
        EXPECT_EQ(bosses, c.bosses);
    }
}

TEST_F(WavesFixture, TheLoadBuildsEachKindUpToItsLargestWaveAndTheBossesSwitchedOff) {
    build({{2, 5, 3}, 1.0f, 2});
    rt.stepFrame(); // the spawner's start, before play
    const auto& monsters = game::PooledEnemies::p->monsters;
    for (MonstersName kind : {MonstersName::Zombie, MonstersName::Soiling}) {
        const auto& list = monsters[static_cast<std::size_t>(kind)].list;
        ASSERT_EQ(list.size(), 5u);
        for (const auto& m : list)
            EXPECT_FALSE(m->activeSelf());
    }
    int bosses = 0;
    for (const auto& root : waves->object().scene()->roots())
        if (root->name == "Boss") {
            ++bosses;
            EXPECT_FALSE(root->activeSelf());
        }
    EXPECT_EQ(bosses, 2);
    EXPECT_TRUE(g_arrivals.empty());

    // Played through, the waves use what was built: no kind grows past its largest wave.
    const int s = play();
    for (int wave = 0; wave < 3; ++wave) {
        rt.stepFrames(700);
        killAll();
    }
    rt.stepFrames(400);
    EXPECT_EQ(arrivalFrames(s).size(), 12u);
    std::size_t built = 0;
    for (const auto& e : monsters)
        built += e.list.size();
    EXPECT_EQ(built, 10u);
}

TEST_F(WavesFixture, ThreeBossesEachWaitTheSpawnDelay) {
    build({{0}, 1.0f, 3});
    const int s = play();
    rt.stepFrames(400);
    EXPECT_EQ(arrivalFrames(s), (std::vector<int>{180, 240, 300}));
    for (const Arrival& a : g_arrivals)
        EXPECT_TRUE(a.boss);
    EXPECT_EQ(gc->availableEnemies, 3);
}

TEST_F(WavesFixture, ADeadPlayerIsNeverPaidAWin) {
    build({{1}, 1.0f, 0});
    const double coins = game::CoinManager::c->totalCoins;
    play();
    rt.stepFrames(300);
    gc->state = State::gameover; // the player died while the monster lived
    killAll();                   // ... and then it died too, during the last waits
    rt.stepFrames(600);
    EXPECT_EQ(gc->state, State::gameover);
    EXPECT_DOUBLE_EQ(game::CoinManager::c->totalCoins, coins);
    EXPECT_EQ(waves->currentWave, 1);
}

TEST_F(WavesFixture, AWaveWithoutKindsSpawnsNoneIsLoggedOnceAndTheLevelEnds) {
    Level level{{3, 2}, 1.0f, 1};
    level.emptyKinds = true;
    build(level);
    play();
    ASSERT_TRUE(rt.stepUntil([&] { return gc->availableEnemies == 1; }, 2000)); // the boss
    killAll();
    ASSERT_TRUE(rt.stepUntil([&] { return gc->state == State::win; }, 1000));
    EXPECT_EQ(gc->totalEnemies, 1);
    int lines = 0;
    for (const auto& l : rt.logLines())
        lines += l.find("names no kind") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(WavesFixture, AKindWithNoPoolEntrySpawnsNothingIsLoggedOnceAndTheLevelStillEnds) {
    // Counting the tries as monsters would leave the level waiting for monsters never made.
    Level level{{3, 2}, 1.0f, 1};
    level.unpooledKind = true;
    build(level);
    play();
    ASSERT_TRUE(rt.stepUntil([&] { return gc->availableEnemies == 1; }, 2000)); // the boss
    EXPECT_EQ(gc->totalEnemies, 1);
    killAll();
    ASSERT_TRUE(rt.stepUntil([&] { return gc->state == State::win; }, 1000));
    EXPECT_EQ(gc->totalEnemies, 1);
    int lines = 0;
    for (const auto& l : rt.logLines())
        lines += l.find("no slot") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(WavesFixture, AnEmptyLevelIsWonThreeSecondsAfterPlayBegins) {
    build({{}});
    const int s = play();
    ASSERT_TRUE(rt.stepUntil([&] { return gc->state == State::win; }, 400));
    EXPECT_EQ(platform::Time::frameCount - s, 180);
}
