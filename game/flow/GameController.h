// The game state holder of a level: its state and the counters the rest of the level feeds.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace game {

class GameController : public platform::Behaviour {
  public:
    enum class State { start = 0, play = 1, pause = 2, win = 3, gameover = 4, rewards = 5 };

    /// The holder of the current level scene; each level brings its own.
    static inline platform::Ref<GameController> s;

    State state = State::start;
    int availableEnemies = 0; // spawned and not yet dead
    int totalEnemies = 0;     // spawned in this level
    int totalHeadshot = 0;    // kills by a headshot
    int totalShoot = 0;       // projectiles fired by the player's weapon
    int totalHit = 0;         // damaging hits on live enemies, from any source
    int accuracy = 0;         // result of win(): 0 to 100
    int bonusLevelCoin = 0;   // result of win(): coins paid
    int score = 0;            // result of win(): 0 to 100
    int playerCurrentHealth = 0;
    bool unlockUzi = false; // unused: the grant is kept in the settings key "unlockUzi"

    void awake() override;

    /// True once the level is won or lost: only a new scene changes the state after that.
    bool isOver() const { return state == State::win || state == State::gameover; }
    /// Sets `next` unless the level is over (a pause, a resume or a chest never revives a lost
    /// level nor reopens a won one); false when refused.
    bool changeState(State next);

    /// Ends the level as won: results, the coin bonus, the level's score, the next level, and
    /// the one-time "Uzi" grant after level 1. Does nothing once the level is won or lost, so a
    /// dead player is never paid and a win is never paid twice.
    void win();

    /// Accuracy in percent from the counters, capped at 100; hits without counted shots (from
    /// abilities) count as 100.
    static int computeAccuracy(int totalHit, int totalShoot);
    static int computeScore(int accuracy, int playerCurrentHealth, int maxHealth, int totalHeadshot,
                            int totalEnemies);
    static int computeBonus(int score, int selectedLevel);

    static constexpr int kTargetFrameRate = 60;
};

/// True while a live game state holder exists and is in `state`.
bool gameStateIs(GameController::State state);

} // namespace game
