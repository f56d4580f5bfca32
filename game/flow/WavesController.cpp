/*
 * Runs a level's waves as one coroutine, spawn(), which lateUpdate() starts once when the level is
 * playing. awake() counts the waves, and start() finds the spawn points and builds monsters and
 * bosses ahead. Every successful spawn passes through countSpawn(), which raises
 * GameController::availableEnemies; the routine polls that shared count and moves on when it is no
 * longer above zero. After the last wave and a final delay, endLevel() reports the win unless the
 * game is already over.
 */
#include "game/flow/WavesController.h"

#include "game/flow/GameController.h"
#include "game/pools/PooledEnemies.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace game {

using namespace platform;

// The number of waves is fixed here, so the list must be filled before awake() runs.
void WavesController::awake() {
    s = this;
    currentWave = 0;
    totalWaves = static_cast<int>(waves.size());
}

void WavesController::start() {
    for (std::size_t i = 0; i < spawnPoints.size(); ++i)
        spawnPoints[i] = object().child(i + 1);
    if (!spawnPoints[0] || !spawnPoints[1])
        log::error("WavesController: needs spawn points as children 1 and 2; monsters appear at the spawner");
    prebuild();
}

void WavesController::prebuild() {
    // Every monster of a wave may be of one kind, and a wave starts once the last is cleared.
    std::array<int, kMonsterKindCount> peak{};
    // Takes the largest wave per kind, not the sum: 10 monsters of A or B, then 15 of B, gives a
    // peak of 10 for A and 15 for B.
    for (const Waves& wave : waves)
        for (MonstersName kind : wave.monsters) {
            const auto k = static_cast<std::size_t>(kind);
            // Skips a kind outside the array; a negative value becomes a huge index in the cast
            // and is skipped too.
            if (k < peak.size())
                peak[k] = std::max(peak[k], wave.totalMonsterSpawned);
        }
    if (PooledEnemies* pool = PooledEnemies::p.get())
        for (std::size_t k = 0; k < peak.size(); ++k)
            pool->prebuild(static_cast<int>(k), peak[k]);
    // A missing template is passed over without a message here; spawnBoss() logs it when the boss
    // is due.
    const Template* boss =
        bos.empty() || !Resources::hasTemplate(bos) ? nullptr : Resources::loadTemplate(bos);
    Scene* scene = object().scene();
    if (!boss || !scene || !bosAtFinal || waves.empty() || object().isUnloading())
        return;
    // A negative totalBos cast straight to size_t would ask for an enormous reserve.
    m_bosses.reserve(static_cast<std::size_t>(std::max(0, totalBos)));
    for (int i = 0; i < totalBos; ++i) {
        std::unique_ptr<SceneObject> tree = boss->build();
        if (!tree)
            return;
        tree->setActive(false); // its one activation comes when it is spawned, placed
        m_bosses.emplace_back(&scene->addRoot(std::move(tree)));
    }
}

// waveStarted is not reset here, so leaving the play state and coming back does not start a second
// routine.
void WavesController::lateUpdate() {
    if (!waveStarted && gameStateIs(GameController::State::play)) {
        waveStarted = true;
        startWaves();
    }
}

void WavesController::startWaves() {
    startRoutine("spawn", spawn());
}

// The spawn delay also follows the last monster, before the clear check. With an empty wave list
// the loop is skipped and the win delay begins at once.
Routine WavesController::spawn() {
    while (currentWave < totalWaves) {
        showWave();
        co_await wait(kBannerSeconds);

        // This reference is held across the waits below, so the waves vector must not be resized
        // while a wave runs.
        const Waves& wave = waves[static_cast<std::size_t>(currentWave)];
        // One try per monster the wave asks for: a try that makes nothing is not counted, so the
        // wave still clears.
        for (int i = 0; i < wave.totalMonsterSpawned; ++i) {
            if (!spawnMonster(wave))
                break;
            co_await wait(spawnDelay);
        }
        // Bosses follow the last wave's monsters without waiting for those to die. A boss that
        // fails to spawn is not counted, so it cannot hold up the win.
        if (currentWave == totalWaves - 1 && bosAtFinal) {
            for (int i = 0; i < totalBos; ++i) {
                spawnBoss();
                co_await wait(spawnDelay);
            }
        }
        // The count is read once per kClearPollSeconds, so a cleared wave can be noticed up to a
        // second late. Without a GameController this passes immediately.
        while (enemiesLeft())
            co_await wait(kClearPollSeconds);

        totalSpawned = 0;
        ++currentWave;
        collectMemory();
        if (currentWave < totalWaves)
            co_await wait(kGapBetweenWaves);
        else
            co_await nextFrame();
    }
    co_await wait(kWinDelay);
    endLevel();
    co_await nextFrame();
}

// currentWave is 0-based: at 1 of 5 waves the banner reads "WAVE 2" and the counter "WAVE : 2/5".
// A level with a single wave announces it as the final one.
void WavesController::showWave() {
    if (UiText* banner = waveUIText.get()) {
        if (currentWave == totalWaves - 1)
            banner->setText("FINAL WAVE!");
        else
            banner->setText("WAVE " + std::to_string(currentWave + 1));
        banner->object().setActive(true);
    }
    if (UiText* counter = waveInfoText.get())
        counter->setText("WAVE : " + std::to_string(currentWave + 1) + "/" + std::to_string(totalWaves));
}

// Each setup error is logged once per controller, not once per wave.
bool WavesController::spawnMonster(const Waves& wave) {
    if (wave.monsters.empty()) {
        if (!m_reportedEmptyKinds) {
            log::error("WavesController: wave {} asks for {} monsters but names no kind; it spawns none",
                       currentWave + 1, wave.totalMonsterSpawned);
            m_reportedEmptyKinds = true;
        }
        return false;
    }
    // Relies on range() excluding its upper bound: 3 kinds must give 0, 1 or 2. The empty list was
    // turned away above.
    const int pick = Random::range(0, static_cast<int>(wave.monsters.size()));
    const MonstersName kind = wave.monsters[static_cast<std::size_t>(pick)];
    SceneObject* point = randomSpawnPoint();
    PooledEnemies* pool = PooledEnemies::p.get();
    if (!pool) {
        if (!m_reportedNoPool) {
            log::error("WavesController: no enemy pool in this scene; no monster is spawned");
            m_reportedNoPool = true;
        }
        return false;
    }
    const Vec3 at = point ? point->transform().position() : transform().position();
    if (!pool->spawn(static_cast<int>(kind), at, Quat::identity()))
        return false;
    // Counted only after a real spawn; counting a failed one would leave availableEnemies above
    // zero with nothing to kill, and the wave would not clear.
    countSpawn();
    return true;
}

// Uses the bosses built ahead first, each once, as m_nextBoss only moves forward; entries already
// destroyed are skipped. When none is left, one is instantiated from the template.
bool WavesController::spawnBoss() {
    while (m_nextBoss < m_bosses.size()) {
        SceneObject* built = m_bosses[m_nextBoss++].get();
        if (!built || built->isDestroyQueued())
            continue;
        SceneObject* point = randomSpawnPoint();
        const Vec3 at = point ? point->transform().position() : transform().position();
        built->setAsLastSibling(); // where a boss built now would join the scene
        renewPhysicsSerials(*built);
        // Placed while still switched off, so whatever runs on activation finds the boss at its
        // spawn point.
        built->transform().setWorldPoseSilently(at, Quat::identity());
        built->setActive(true);
        built->transform().setLocalPosition(built->transform().localPosition()); // a body follows
        countSpawn();
        return true;
    }
    const Template* boss = bos.empty() ? nullptr : Resources::loadTemplate(bos);
    SceneObject* point = randomSpawnPoint();
    if (!boss) {
        log::error("WavesController: no boss template \"{}\"; the final wave has no boss", bos);
        return false;
    }
    const Vec3 at = point ? point->transform().position() : transform().position();
    if (!Resources::instantiate(*boss, at, Quat::identity()))
        return false;
    countSpawn();
    return true;
}

// Null when the chosen child is missing; callers then use the spawner's own position.
SceneObject* WavesController::randomSpawnPoint() const {
    return spawnPoints[static_cast<std::size_t>(Random::range(0, 2))].get();
}

void WavesController::countSpawn() {
    ++totalSpawned;
    if (GameController* gc = GameController::s.get()) {
        ++gc->totalEnemies;
        ++gc->availableEnemies;
    }
}

bool WavesController::enemiesLeft() const {
    const GameController* gc = GameController::s.get();
    return gc && gc->availableEnemies > 0;
}

void WavesController::endLevel() {
    GameController* gc = GameController::s.get();
    if (!gc)
        return;
    // A dead player's level is lost, even if the last monster falls during the final wait.
    if (gc->state == GameController::State::gameover)
        return;
    gc->win();
}

} // namespace game
