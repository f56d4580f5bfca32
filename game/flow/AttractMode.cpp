/*
 * Two timers send the game back and forth between the title menu and a demonstration fight.
 * AttractIdle adds up time without input and loads the fight; AttractFight copies coins and stats
 * into statics in awake, and leave writes them back before it loads the menu. Each sets m_leaving
 * first, so its scene change is requested once.
 */
#include "game/flow/AttractMode.h"

#include "game/flow/GameController.h"
#include "game/flow/SceneController.h"
#include "game/player/PlayerManager.h"
#include "game/profile/CoinManager.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace game {

namespace {

/// Through the loader when it exists (its overlay and music stop), else straight away.
void loadScene(std::string_view name) {
    if (SceneController* loader = SceneController::s.get()) {
        // While the loader has an operation, the request is dropped rather than queued.
        if (!loader->operation)
            loader->loadLevelName(name);
        return;
    }
    platform::SceneManager::loadScene(name);
}

} // namespace

void AttractIdle::update() {
    if (m_leaving)
        return;
    if (platform::Input::anyPressThisFrame()) {
        m_idle = 0.0f;
        return;
    }
    m_idle += platform::Time::unscaledDeltaTime;
    if (m_idle < idleSeconds)
        return;
    m_leaving = true;
    loadScene(kAttractScene);
}

void AttractFight::awake() {
    // A store that is absent leaves its optional empty, and restoreProfile then writes nothing to
    // it.
    if (const CoinManager* wallet = CoinManager::c.get())
        s_coins = wallet->totalCoins;
    if (PlayerManager* player = PlayerManager::p.get()) {
        // The copy must be taken before maxLevel is lowered, or the restored stats would keep the
        // lowered cap.
        s_stats = player->stats;
        // At its cap the player takes no XP, so the fight levels nobody up.
        player->stats.maxLevel = player->stats.level;
    }
}

void AttractFight::update() {
    if (m_leaving)
        return;
    m_elapsed += platform::Time::unscaledDeltaTime;
    const GameController* gc = GameController::s.get();
    if (platform::Input::anyPressThisFrame() || m_elapsed >= fightSeconds || (gc && gc->isOver()))
        leave();
}

void AttractFight::leave() {
    m_leaving = true;
    restoreProfile();
    loadScene(kMenuScene);
}

void AttractFight::restoreProfile() {
    if (s_coins)
        if (CoinManager* wallet = CoinManager::c.get()) {
            wallet->totalCoins = *s_coins;
            wallet->saveCoins();
        }
    if (s_stats)
        if (PlayerManager* player = PlayerManager::p.get()) {
            player->stats = *s_stats;
            player->saveStats();
        }
    // Emptying the copies makes a second call harmless: a later quit cannot overwrite coins earned
    // since with the old amount.
    s_coins.reset();
    s_stats.reset();
}

} // namespace game
