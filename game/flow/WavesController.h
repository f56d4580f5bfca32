// The wave spawner of a level: once the level is playing it announces each wave, spawns its
// monsters one by one at one of two spawn points, adds the bosses to the final wave, waits until
// every spawned monster is dead, and after the final wave ends the level as won.
#pragma once

#include "game/flow/Waves.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace platform {
class SceneObject;
class UiText;
} // namespace platform

namespace game {

class WavesController : public platform::Behaviour {
  public:
    static inline platform::Ref<WavesController> s;

    platform::Ref<platform::UiText> waveUIText;   // the large banner
    platform::Ref<platform::UiText> waveInfoText; // the small counter
    float spawnDelay = 1.0f;                      // seconds after each monster and each boss
    int currentWave = 0;                          // 0-based
    bool bosAtFinal = true;
    std::string bos; // the boss template, a path through platform::Resources
    int totalBos = 1;
    std::vector<Waves> waves;
    int totalWaves = 0;
    int totalSpawned = 0; // monsters and bosses spawned in the running wave
    /// Children 1 and 2 of the spawner's object (child 0 is not a spawn point).
    std::array<platform::Ref<platform::SceneObject>, 2> spawnPoints;
    bool waveStarted = false;

    static constexpr float kBannerSeconds = 3.0f;
    static constexpr float kClearPollSeconds = 1.0f;
    static constexpr float kGapBetweenWaves = 1.0f;
    static constexpr float kWinDelay = 3.0f;

    void awake() override;
    void start() override;
    /// Starts the waves the first time it finds the level playing.
    void lateUpdate() override;

    /// Starts the spawn routine; the spawner calls it itself.
    void startWaves();

  private:
    platform::Routine spawn();
    void showWave();
    /// Spawns one monster from the enemy pool; false when none could be made.
    bool spawnMonster(const Waves& wave);
    bool spawnBoss();
    platform::SceneObject* randomSpawnPoint() const;
    void countSpawn();
    bool enemiesLeft() const;
    /// Where the runtime may collect memory between waves. Nothing here allocates on the fly
    /// (pools and recycled routine frames), so there is nothing to collect: a named no-op.
    void collectMemory() {}
    void endLevel();
    /// While the level loads: each kind's monsters up to its largest wave, and the bosses, so
    /// the waves build nothing.
    void prebuild();

    std::vector<platform::Ref<platform::SceneObject>> m_bosses; // built ahead, switched off
    std::size_t m_nextBoss = 0;
    bool m_reportedEmptyKinds = false;
    bool m_reportedNoPool = false;
};

} // namespace game
