/*
 * Plays the reward chest and the coins in a fully built level, calling their spawn and collision
 * handlers directly, so no enemy has to die and no bodies have to meet. RewardsController::spawn()
 * stands for a kill at a position and may place the level's single chest. Touching the chest opens
 * the rewards window in the popup and moves GameController from play to rewards; the window's
 * Continue button moves it back. Coins come from the object pool, pay into CoinManager and raise a
 * floating text from the UI pool.
 */
#include "game/content/EffectTemplates.h"
#include "game/content/LevelScene.h"
#include "game/content/StartupScene.h"
#include "game/flow/GameController.h"
#include "game/flow/PopupWindow.h"
#include "game/pools/PooledObjects.h"
#include "game/pools/PooledUI.h"
#include "game/profile/CoinManager.h"
#include "game/rewards/Coin.h"
#include "game/rewards/RewardChest.h"
#include "game/rewards/RewardsController.h"
#include "game/rewards/RewardsVideoButtons.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collision.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::GameController;
using game::RewardsController;
using platform::SceneObject;
using State = GameController::State;

namespace {

/// Level 2 (chests ready) with the profile stores, as the game plays it.
class RewardsFixture : public testing::Test {
  protected:
    void SetUp() override {
        game::loadDefaultConfigIfNeeded();
        game::registerLevelStandIns();
        game::registerEffectTemplates(); // the coin's floating number
        platform::SceneManager::registerScene("Rewards Test", [](platform::Scene& s) {
            game::addProfileStores(s);
            game::buildLevelScene(s, 2);
        });
        ASSERT_TRUE(rt.loadScene("Rewards Test"));
        rt.stepFrame();
        gc = GameController::s.get();
        rewards = RewardsController::s.get();
        chest = rewards->object().child(0);
        player = SceneObject::findWithTag("Player");
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use these
        // pointers unchecked.
        ASSERT_TRUE(gc && rewards && chest && player);
    }

    game::RewardChest& chestBehaviour() const {
        return *chest->getBehaviourInChildren<game::RewardChest>(true);
    }
    void touchChest() const {
        platform::Collision c;
        c.object = player;
        chestBehaviour().onTriggerEnter(c);
    }
    /// Kills until the chest drops; returns how many kills it took (0: never within `limit`).
    int killUntilDrop(int limit = 500, float firstX = 0.0f) {
        // A drop is told by the counter and not by the chest being active, since the chest may
        // still be on from an earlier drop. Each kill has its own x: with `firstX` 1000 the fourth
        // is at 1004.
        const int before = rewards->totalChestSpawn;
        for (int i = 1; i <= limit; ++i) {
            rewards->spawn({firstX + static_cast<float>(i), 3, 0});
            if (rewards->totalChestSpawn != before)
                return i;
        }
        return 0;
    }

    platform::TestRuntime rt;
    GameController* gc = nullptr;
    RewardsController* rewards = nullptr;
    SceneObject* chest = nullptr;
    SceneObject* player = nullptr;
};

} // namespace

TEST_F(RewardsFixture, TheChestDropsAboutOneKillInSixAndAtMostThreeTimes) {
    int drops = 0;
    int kills = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        // Fixed seeds repeat the same kills on each run; the counter goes back to 0 because three
        // drops are all a level allows.
        platform::Random::seed(seed);
        rewards->totalChestSpawn = 0;
        for (int n = 0; n < 3; ++n) {
            const int k = killUntilDrop();
            ASSERT_GT(k, 0);
            kills += k;
            ++drops;
        }
        // At one in six, 300 kills without a drop would have a chance of about 2 in 10^24, so 0
        // means the cap holds.
        EXPECT_EQ(killUntilDrop(300), 0); // a fourth never comes
        EXPECT_EQ(rewards->totalChestSpawn, 3);
    }
    // 200 seeds x 3 drops give 600 samples. At one in six the mean is 6 kills with a spread of
    // about 5.5, so the average strays by about 5.5 / sqrt(600) = 0.22; the band of 0.7 either way
    // is some three times that.
    const double perDrop = static_cast<double>(kills) / drops;
    EXPECT_GT(perDrop, 5.3);
    EXPECT_LT(perDrop, 6.7);
}

TEST_F(RewardsFixture, NoChestWhenTheLevelHasNone) {
    rewards->ready = false;
    EXPECT_EQ(killUntilDrop(600), 0);
    EXPECT_FALSE(chest->activeSelf());
}

TEST_F(RewardsFixture, ASecondDropMovesTheSameChestAndResetsItClosed) {
    ASSERT_GT(killUntilDrop(), 0);
    const float firstX = chest->transform().position().x;
    SceneObject* closed = chestBehaviour().object().child(0);
    closed->setActive(false); // as if half-way through something
    // The first kills stand at x 1 to 500 and these at 1001 to 1500, so the two places cannot
    // coincide by chance.
    ASSERT_GT(killUntilDrop(500, 1000.0f), 0);
    EXPECT_NE(chest->transform().position().x, firstX);
    EXPECT_TRUE(chest->activeSelf());
    EXPECT_TRUE(closed->activeSelf());
    EXPECT_EQ(rewards->object().childCount(), 1u); // never a second chest
}

TEST_F(RewardsFixture, TakingTheChestHoldsTheLevelUntilPlayResumesThenItFades) {
    gc->state = State::play;
    ASSERT_GT(killUntilDrop(), 0);
    touchChest();
    EXPECT_EQ(gc->state, State::rewards);
    SceneObject* popup = &game::PopupWindow::s->object();
    EXPECT_TRUE(popup->child(game::PopupWindow::kRewardsVideo)->activeSelf());
    EXPECT_TRUE(chestBehaviour().isOpen());

    // A drop while it is open leaves it where the player took it, and does not count.
    const float x = chest->transform().position().x;
    const int placed = rewards->totalChestSpawn;
    // The chance that 60 kills bring no drop is about 2 in 100,000, and with one chest placed the
    // cap of three is not reached, so it is the open chest that blocks them.
    for (int i = 0; i < 60; ++i)
        rewards->spawn({-30, 3, 0});
    EXPECT_EQ(chest->transform().position().x, x);
    EXPECT_EQ(rewards->totalChestSpawn, placed);

    auto* resume =
        popup->find("Rewards Video Window/Continue")->getBehaviour<game::PlayRewardsVideoOnClick>();
    resume->click();
    EXPECT_EQ(gc->state, State::play);
    EXPECT_FALSE(popup->child(game::PopupWindow::kRewardsVideo)->activeSelf());
    EXPECT_FALSE(popup->child(game::PopupWindow::kBackdrop)->activeSelf());

    // No frame passes between the touch and Continue, so these times run from both: still there at
    // 2.3 s, gone by 2.6 s.
    rt.stepSeconds(2.3f);
    EXPECT_TRUE(chest->activeSelf()); // open 2 s, then fading
    rt.stepSeconds(0.3f);
    EXPECT_FALSE(chest->activeSelf());
}

TEST_F(RewardsFixture, AWonOrLostLevelKeepsItsStateThroughTheChestAndItsWindow) {
    for (State over : {State::gameover, State::win}) {
        // A finished level outranks the chest: neither the touch, which would set rewards, nor
        // Continue, which would set play, may revive it.
        gc->state = over;
        rewards->totalChestSpawn = 0;
        ASSERT_GT(killUntilDrop(), 0);
        touchChest();
        EXPECT_EQ(gc->state, over);
        game::PopupWindow::s->object()
            .find("Rewards Video Window/Continue")
            ->getBehaviour<game::PlayRewardsVideoOnClick>()
            ->click();
        EXPECT_EQ(gc->state, over);
    }
}

TEST_F(RewardsFixture, AChestOpensOnlyWhereItsWindowCanShowElseStaysClosedAndSaysSoOnce) {
    // Opened with nothing to show, the chest would hold the level in `rewards` with no button to
    // play on. First the rewards window goes, then the whole popup.
    auto touchStaysClosed = [&](const char* what) {
        gc->state = State::play;
        rewards->totalChestSpawn = 0;
        ASSERT_GT(killUntilDrop(), 0) << what;
        touchChest();
        EXPECT_EQ(gc->state, State::play) << what;
        EXPECT_FALSE(chestBehaviour().isOpen()) << what;
        EXPECT_TRUE(chestBehaviour().object().child(0)->activeSelf()) << what; // the closed picture
    };
    SceneObject* popup = &game::PopupWindow::s->object();
    SceneObject::destroy(popup->child(game::PopupWindow::kRewardsVideo));
    rt.stepFrame();
    // Drops earlier lines, so the count below covers just the two touches of the same chest, which
    // together may log one line.
    platform::Log::clearCapture();
    touchStaysClosed("no rewards window");
    touchChest();
    int lines = 0;
    for (const std::string& line : rt.logLines())
        lines += line.find("has no rewards window; it stays closed") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);

    SceneObject::destroy(popup);
    rt.stepFrame();
    ASSERT_FALSE(game::PopupWindow::s);
    touchStaysClosed("no popup window");
}

TEST_F(RewardsFixture, ACoinPaysItsValueOnceShowsItAndGoesBack) {
    game::CoinManager::c->totalCoins = 10;
    SceneObject* coin = game::PooledObjects::pooled->spawn(game::PooledObjects::COIN, {0, 2, 0});
    ASSERT_NE(coin, nullptr);
    platform::Collision touch;
    touch.object = player->child(0); // a part of the player: its root is tagged
    coin->getBehaviour<game::Coin>()->onCollisionEnter(touch);
    coin->getBehaviour<game::Coin>()->onCollisionEnter(touch); // a second shape in the same step
    // 10 + 1 for the first touch; had the second paid too, it would be 12.
    EXPECT_DOUBLE_EQ(game::CoinManager::c->totalCoins, 11.0);
    EXPECT_FALSE(coin->activeSelf());
    // The level builds its floating texts ahead: exactly one of them is showing.
    std::vector<SceneObject*> shown;
    for (const auto& t : game::PooledUI::s->poolUI[game::PooledUI::COIN_TEXT].list)
        if (t && t->activeInHierarchy())
            shown.push_back(t.get());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getBehaviourInChildren<platform::UiText>()->text(), "+1");

    platform::Collision ground;
    ground.object = SceneObject::findByName("Ground");
    SceneObject* again = game::PooledObjects::pooled->spawn(game::PooledObjects::COIN, {0, 2, 0});
    EXPECT_EQ(again, coin); // reused
    // What touches the coin here is not part of the player: the coin stays on and pays nothing, so
    // the total remains 11.
    again->getBehaviour<game::Coin>()->onCollisionEnter(ground);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_DOUBLE_EQ(game::CoinManager::c->totalCoins, 11.0);
}

TEST_F(RewardsFixture, AnUntakenCoinGoesAfterFifteenSecondsAndAReusedOneGetsAFreshFifteen) {
    SceneObject* coin = game::PooledObjects::pooled->spawn(game::PooledObjects::COIN, {0, 2, 0});
    rt.stepSeconds(14.9f);
    EXPECT_TRUE(coin->activeSelf());
    rt.stepSeconds(0.2f);
    EXPECT_FALSE(coin->activeSelf());

    EXPECT_EQ(game::PooledObjects::pooled->spawn(game::PooledObjects::COIN, {0, 2, 0}), coin);
    rt.stepSeconds(10.0f);
    coin->setActive(false); // taken early ...
    game::PooledObjects::pooled->spawn(game::PooledObjects::COIN, {0, 2, 0});
    // After this step it is 20 s since the second spawn and 10 s since the third. The second
    // life's timer would have run out at 15 s, 5 s into the new life; the last 5.2 s bring that
    // life to 15.2 s and end it.
    rt.stepSeconds(10.0f);
    EXPECT_TRUE(coin->activeSelf()); // ... so the old timer does not cut the new life short
    rt.stepSeconds(5.2f);
    EXPECT_FALSE(coin->activeSelf());
}
