/*
 * Holds the state of a level and turns its counters into a result. changeState and win both refuse
 * once isOver is true, which makes a win or a loss final until a new scene brings another holder.
 * win computes accuracy, then score, then bonus, each feeding the next, and then pays the coins,
 * records the score and unlocks the following level.
 */
#include "game/flow/GameController.h"

#include "game/player/PlayerManager.h"
#include "game/profile/CoinManager.h"
#include "game/profile/LevelManager.h"
#include "game/weapons/WeaponManager.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/engine/Time.h"

namespace game {

namespace {
constexpr const char* kUnlockUziKey = "unlockUzi";
constexpr const char* kFirstWinWeapon = "Uzi";
} // namespace

void GameController::awake() {
    s = this;
    state = State::start;
    platform::Time::targetFrameRate = kTargetFrameRate;
}

// Without a holder the answer is false for every state, so a false result does not mean the level
// is in some other state.
bool gameStateIs(GameController::State state) {
    const GameController* gc = GameController::s.get();
    return gc && gc->state == state;
}

// All of the result arithmetic is single precision and every conversion to int truncates toward
// zero, so a result never rounds in the player's favour; the worked values in the tests pin it.
int GameController::computeAccuracy(int totalHit, int totalShoot) {
    if (totalShoot == 0)
        return totalHit > 0 ? 100 : 0;
    // 2 hits from 3 shots give 66.67, cut to 66; 5 hits from 4 shots, as when one projectile hits
    // several enemies, give 125, capped to 100.
    const int a = static_cast<int>(static_cast<float>(totalHit) / static_cast<float>(totalShoot) * 100.0f);
    return a > 100 ? 100 : a;
}

int GameController::computeScore(int accuracy, int playerCurrentHealth, int maxHealth, int totalHeadshot,
                                 int totalEnemies) {
    // The health share is a whole percent before it is weighted: 45 of 60 gives 75. A maximum of
    // zero or less gives 0 instead of a division by zero.
    const int h = maxHealth > 0 ? static_cast<int>(static_cast<float>(playerCurrentHealth) /
                                                   static_cast<float>(maxHealth) * 100.0f)
                                : 0;
    float k = 0.0f;
    if (totalHeadshot >= 1 && totalEnemies > 0) {
        // Truncated before the tenth is taken: 3 headshots among 8 enemies are 37.5, cut to 37,
        // which adds 3.7 points.
        const int headshotPercent =
            static_cast<int>(static_cast<float>(totalHeadshot) / static_cast<float>(totalEnemies) * 100.0f);
        k = static_cast<float>(headshotPercent) * 0.1f;
    }
    // Health weighs 50 points, accuracy 40 and headshots 10. With health 75, accuracy 66 and 37
    // percent headshots, 37.5 + 26.4 + 3.7 = 67.6, returned as 67.
    const float weighted = static_cast<float>(h) * 0.5f + static_cast<float>(accuracy) * 0.4f;
    return static_cast<int>(k + weighted);
}

int GameController::computeBonus(int score, int selectedLevel) {
    // score / 100 first, then times level * 1000: 13 on level 7 pays 909, not 910.
    const float fraction = static_cast<float>(score) / 100.0f;
    return static_cast<int>(fraction * static_cast<float>(selectedLevel * 1000));
}

bool GameController::changeState(State next) {
    if (isOver())
        return false;
    state = next;
    return true;
}

void GameController::win() {
    if (isOver()) {
        platform::log::warn("win() with the level already {}: ignored", state == State::win ? "won" : "lost");
        return;
    }
    // The state changes before anything is paid, so another call, even one made during the steps
    // below, stops at the check above. The level, player and coin managers must exist by now, and
    // the weapon manager too after level 1.
    state = State::win;
    LevelManager& levels = *LevelManager::s;
    const int selected = levels.selectedLevel;
    const int maxHealth = PlayerManager::p->stats.health;
    if (maxHealth <= 0)
        platform::log::warn("player health is {}: the health share of the score is 0", maxHealth);

    accuracy = computeAccuracy(totalHit, totalShoot);
    score = computeScore(accuracy, playerCurrentHealth, maxHealth, totalHeadshot, totalEnemies);
    bonusLevelCoin = computeBonus(score, selected);

    CoinManager& wallet = *CoinManager::c;
    wallet.totalCoins += static_cast<double>(bonusLevelCoin);
    wallet.saveCoins();
    levels.updateLevel(selected, score);
    levels.unlockLevel(selected + 1);

    // The key is kept in the settings, so winning level 1 again, even in a later session, does not
    // repeat the grant.
    if (selected == 1 && platform::Settings::getInt(kUnlockUziKey, 0) == 0) {
        WeaponManager::s->buyWeapon(kFirstWinWeapon);
        platform::Settings::setInt(kUnlockUziKey, 1);
    }
    platform::log::info("level {} won: accuracy {}, score {}, bonus {}", selected, accuracy, score,
                        bonusLevelCoin);
}

} // namespace game
