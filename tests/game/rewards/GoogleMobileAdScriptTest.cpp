#include "game/rewards/GoogleMobileAdScript.h"

#include "game/profile/CoinManager.h"
#include "game/rewards/AdsController.h"
#include "platform/core/Config.h"
#include "platform/core/Settings.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LocalAdService.h"
#include "platform/ui/UiButton.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRuntime.h"

#include <algorithm>
#include <gtest/gtest.h>

using game::GoogleMobileAdScript;
using platform::ads::AdFormat;
using platform::ads::LocalAdService;

namespace {

// Load time given to the service. Waits add 0.1 s to it, so a load is surely finished despite
// rounding over many frames.
constexpr float kLoadSeconds = 0.5f;

class Adverts : public testing::Test {
  protected:
    void SetUp() override {
        // Settings, configuration and the advert service are shared by the whole process, so each
        // is put back before a test; an "isAds" left by one test would otherwise switch adverts
        // off in the next.
        platform::TestAccess::resetSettings();
        platform::TestAccess::setConfig(platform::Json::object());
        LocalAdService::resetForTesting();
        LocalAdService::settings().loadSeconds = kLoadSeconds;
        platform::SceneManager::registerScene("Ads Start", [](platform::Scene& scene) {
            // The rewarded test reads the balance from this manager to show that watching a video
            // leaves it alone.
            scene.createRoot("CoinManager").addBehaviour<game::CoinManager>();
            auto& ads = scene.createRoot("GoogleMobileAds").addBehaviour<GoogleMobileAdScript>();
            ads.appId = "app-1";
            ads.bannerAdId = "banner-1";
            ads.interstialAdId = "interstitial-1";
            ads.RewardAdId = "rewarded-1";
        });
        platform::SceneManager::registerScene("Ads Menu",
                                              [](platform::Scene& scene) { scene.createRoot("Menu"); });
    }
    void TearDown() override { LocalAdService::resetForTesting(); }

    /// Starts the service and lets its first loads finish.
    void startAndLoad() {
        ASSERT_TRUE(rt.loadScene("Ads Start"));
        rt.stepSeconds(kLoadSeconds + 0.1f);
    }
    // Dereferences the instance without a check, so it may be used only after "Ads Start" has been
    // loaded.
    GoogleMobileAdScript& ads() { return *GoogleMobileAdScript::Instance(); }
    // Counts log lines holding the text, not occurrences, which lets a test tell one load from two
    // where rt.logged would accept either.
    int count(const std::string& needle) const {
        const auto lines = rt.logLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(needle) != std::string::npos;
        }));
    }
    /// Lets the card's countdown run out and presses its close button.
    void watchAndClose() {
        // The button does not exist until a card is up, and it stays uninteractable during the
        // countdown, so both are tested in every step. Clicking too early would return false.
        ASSERT_TRUE(rt.stepUntil(
            [] { return LocalAdService::closeButton() && LocalAdService::closeButton()->interactable; }));
        ASSERT_TRUE(LocalAdService::closeButton()->click());
        // One more frame lets the close events and the removal of the card take effect before the
        // caller looks.
        rt.stepFrame();
    }

    platform::TestRuntime rt;
};

} // namespace

TEST(AdRequestRecord, CarriesTheSixItemsInOrder) {
    // The comparison covers order and repeats, so swapping the two "testDevice" entries would fail
    // as well.
    const std::vector<platform::ads::AdRequest::Item> expected = {
        {"testDevice", "SIMULATOR"}, {"testDevice", "0123456789ABCDEF0123456789ABCDEF"},
        {"keyword", "game"},         {"gender", "male"},
        {"birthday", "1985-01-01"},  {"childDirected", "false"},
        {"extra", "color_bg=9B30FF"}};
    EXPECT_EQ(GoogleMobileAdScript::CreateAdRequest().items(), expected);
}

TEST_F(Adverts, StartKeepsTheServiceAndLoadsTheInterstitialWithTheRequestAndTheVideoPlain) {
    startAndLoad();
    EXPECT_TRUE(GoogleMobileAdScript::created);
    // lastRequest gives null when no load was asked for, so this guards the dereference below.
    ASSERT_NE(LocalAdService::lastRequest(AdFormat::interstitial), nullptr);
    EXPECT_EQ(LocalAdService::lastRequest(AdFormat::interstitial)->items(),
              GoogleMobileAdScript::CreateAdRequest().items());
    ASSERT_NE(LocalAdService::lastRequest(AdFormat::rewarded), nullptr);
    // The rewarded video is requested with an empty request, while the interstitial carries the
    // full set of items.
    EXPECT_TRUE(LocalAdService::lastRequest(AdFormat::rewarded)->empty());
    EXPECT_TRUE(rt.logged("HandleInterstitialLoaded event received"));
    EXPECT_TRUE(rt.logged("HandleRewardedAdLoaded event Opening"));
    EXPECT_EQ(platform::ads::MobileAds::appId(), "app-1");

    // It outlives the scene it was made in.
    ASSERT_TRUE(rt.loadScene("Ads Menu"));
    // A frame passes after the scene change so that objects of the old scene are really gone
    // before the instance is looked up.
    rt.stepFrame();
    ASSERT_NE(GoogleMobileAdScript::Instance(), nullptr);
    // The loaded interstitial has to survive along with the object, since it is not fetched a
    // second time.
    EXPECT_TRUE(ads().googleInterstitial->isLoaded());
}

TEST_F(Adverts, OneInterstitialPerRunThenNotReady) {
    startAndLoad();
    ads().ShowInterstitial();
    EXPECT_TRUE(rt.logged("interstitial showing success fully"));
    // The card is there as soon as the call returns, but the "opened" event is looked for after a
    // frame has passed.
    ASSERT_NE(LocalAdService::card(), nullptr);
    rt.stepFrame();
    EXPECT_TRUE(rt.logged("HandleInterstitialOpened event received"));
    watchAndClose();
    EXPECT_TRUE(rt.logged("HandleInterstitialClosed event received"));
    EXPECT_EQ(LocalAdService::card(), nullptr);

    // Used up and never loaded again: every later ask logs and shows nothing.
    rt.stepSeconds(3.0f);
    // The pause before this is several times the load time, so a reload on close would have
    // finished and a card would appear here.
    for (int i = 0; i < 2; ++i) {
        ads().ShowInterstitial();
        rt.stepFrame();
        EXPECT_EQ(LocalAdService::card(), nullptr);
    }
    EXPECT_EQ(count("Interstitial is not ready yet"), 2);
    // The single line comes from the load at start; neither the close nor the two failed asks
    // started another.
    EXPECT_EQ(count("loading interstitial"), 1);
}

TEST_F(Adverts, CardClosesOnlyOnceItsCountdownHasRunOut) {
    LocalAdService::settings().interstitialCountdown = 5.0f;
    startAndLoad();
    ads().ShowInterstitial();
    // 4.5 s is short of the 5 s countdown, so the click is refused and the card stays. The further
    // 0.6 s brings the total to 5.1 s, and the same click is accepted.
    rt.stepSeconds(4.5f);
    ASSERT_NE(LocalAdService::closeButton(), nullptr);
    EXPECT_FALSE(LocalAdService::closeButton()->click());
    EXPECT_NE(LocalAdService::card(), nullptr);
    rt.stepSeconds(0.6f);
    EXPECT_TRUE(LocalAdService::closeButton()->click());
}

TEST_F(Adverts, AdsOffBlocksBannerAndInterstitialButNotTheRewardedVideo) {
    // The value 1 means adverts are off. It has to be stored before startAndLoad, because the
    // interstitial is requested during start.
    platform::Settings::setInt("isAds", 1);
    startAndLoad();
    // Nothing was created or requested at all, as opposed to loaded and then held back.
    EXPECT_EQ(ads().googleInterstitial, nullptr);
    EXPECT_EQ(LocalAdService::lastRequest(AdFormat::interstitial), nullptr);

    // "Main Menu" and "Next" still work: there is simply nothing to show.
    ads().ShowInterstitial();
    EXPECT_TRUE(rt.logged("Interstitial is not ready yet"));
    ads().RequestBanner();
    // Waits as long as a real banner load would take, so a strip that merely came late would be
    // caught.
    rt.stepSeconds(kLoadSeconds + 0.1f);
    EXPECT_EQ(ads().bannerView, nullptr);
    EXPECT_EQ(LocalAdService::bannerStrip(), nullptr);
    EXPECT_EQ(LocalAdService::card(), nullptr);

    // The video ignores the setting, and it was loaded at start even with adverts off.
    ads().showAdmobRewardAd();
    EXPECT_NE(LocalAdService::card(), nullptr);
}

TEST_F(Adverts, RewardedVideoPaysNothingAndTheNextStartsLoadingOnClose) {
    LocalAdService::settings().rewardedCountdown = 3.0f;
    startAndLoad();
    // Taken before the video, so that the comparison at the end catches coins added at any point
    // of watching or closing.
    const double coins = game::CoinManager::c->totalCoins;
    ads().showAdmobRewardAd();
    rt.stepFrame();
    EXPECT_TRUE(rt.logged("HandleRewardedAdOpening event Opening"));
    watchAndClose();
    const auto lines = rt.logLines();
    // The two reward lines have to be neighbours in this order, so the first is searched for and
    // the one after it is read. The check against the end comes first because the line found could
    // be the last.
    const auto earned = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("admob script earned call") != std::string::npos;
    });
    ASSERT_NE(earned, lines.end());
    ASSERT_NE(earned + 1, lines.end());
    EXPECT_NE((earned + 1)->find("HandleRewardedAdRewarded event received for 1 reward"), std::string::npos);
    EXPECT_TRUE(rt.logged("HandleRewardedAdClosed event received"));
    EXPECT_EQ(game::CoinManager::c->totalCoins, coins);

    // Reloading at once; a restart before it has loaded shows nothing.
    EXPECT_EQ(count("loading rewarded"), 2);
    // Asked for straight after the close, well within the 0.5 s load, so no card appears. The same
    // call after the wait shows the second video.
    ads().showAdmobRewardAd();
    EXPECT_EQ(LocalAdService::card(), nullptr);
    rt.stepSeconds(kLoadSeconds + 0.1f);
    ads().showAdmobRewardAd();
    EXPECT_NE(LocalAdService::card(), nullptr);
}

TEST_F(Adverts, FailedLoadsAreLoggedWithTheMessageAndNotRetried) {
    // Set before the scene starts, so both first loads fail.
    LocalAdService::settings().failLoads = true;
    startAndLoad();
    EXPECT_TRUE(rt.logged(std::string("HandleInterstitialFailedToLoad event received with message: ") +
                          LocalAdService::kNoFillMessage));
    EXPECT_TRUE(rt.logged("HandleRewardedAdFailedToLoad event Opening"));
    // Ten seconds is twenty load times, room enough for a retry to show up in the counts.
    rt.stepSeconds(10.0f);
    EXPECT_EQ(count("loading interstitial"), 1);
    EXPECT_EQ(count("loading rewarded"), 1);

    // The number of log lines is the baseline: an unloaded video is passed over in silence, while
    // an unloaded interstitial logs that it is not ready.
    const std::size_t before = rt.logLines().size();
    ads().showAdmobRewardAd(); // not loaded: nothing, not even a line
    rt.stepFrame();
    EXPECT_EQ(rt.logLines().size(), before);
    EXPECT_EQ(LocalAdService::card(), nullptr);
}

TEST_F(Adverts, BannerShowsAtTheBottomAndAFailedOneIsLogged) {
    startAndLoad();
    ads().RequestBanner();
    EXPECT_FALSE(ads().isBannerShow); // a load takes a moment
    rt.stepSeconds(kLoadSeconds + 0.1f);
    EXPECT_TRUE(ads().isBannerShow);
    EXPECT_TRUE(rt.logged("banner ad loaded"));
    EXPECT_TRUE(rt.logged("HandleAdLoaded event received"));
    ASSERT_NE(LocalAdService::bannerStrip(), nullptr);

    // A new request replaces the banner; destroying it takes the strip away.
    ads().RequestBanner();
    // The replacement needs its own load time, and the extra frame lets a strip queued for
    // destruction disappear.
    rt.stepSeconds(kLoadSeconds + 0.1f);
    rt.stepFrame();
    std::vector<platform::SceneObject*> strips;
    // bannerStrip() returns one strip at most, so a leftover from the first request would go
    // unseen. Counting the scene's roots by name finds it, leaving out those already queued for
    // destruction.
    for (const auto& root : rt.engine().scenes()[0]->roots())
        if (root->name == "House Banner" && !root->isDestroyQueued())
            strips.push_back(root.get());
    EXPECT_EQ(strips.size(), 1u);
    ads().DestroyBanner();
    rt.stepFrame();
    EXPECT_EQ(LocalAdService::bannerStrip(), nullptr);

    LocalAdService::settings().failLoads = true;
    // The earlier banner was destroyed first, so the false flag below reflects this failed load
    // and not a strip still showing.
    ads().RequestBanner();
    rt.stepSeconds(kLoadSeconds + 0.1f);
    EXPECT_FALSE(ads().isBannerShow);
    EXPECT_TRUE(rt.logged("banner ad failed to load"));
    EXPECT_TRUE(rt.logged("HandleFailedToReceiveAd event received with message: "));
}

TEST_F(Adverts, InstanceIsNoneWithoutAServiceObject) {
    // Loads a scene without the advert object, and Instance() has to return null rather than
    // create one.
    ASSERT_TRUE(rt.loadScene("Ads Menu"));
    EXPECT_EQ(GoogleMobileAdScript::Instance(), nullptr);
}

TEST_F(Adverts, DelayedInterstitialWaitsTwoSecondsAndIsNotDoubled) {
    startAndLoad();
    ads().startRoutine(ads().showInterstitialAfterDelay());
    // The second routine starts while the first is waiting and ends without effect, which is why
    // the success line appears once.
    ads().startRoutine(ads().showInterstitialAfterDelay()); // pending: ignored
    // 1.9 s is just under the two-second delay and the next 0.2 s brings it to 2.1 s, so the card
    // must appear between the two checks.
    rt.stepSeconds(1.9f);
    EXPECT_EQ(LocalAdService::card(), nullptr);
    rt.stepSeconds(0.2f);
    EXPECT_NE(LocalAdService::card(), nullptr);
    EXPECT_EQ(count("interstitial showing success fully"), 1);
    // The pending mark is cleared once the advert is shown; left set, it would make later delayed
    // requests be ignored.
    EXPECT_FALSE(ads().isInterstitialRequested);
}

TEST(AdsHelpers, ASecondControllerDestroysItselfAndTheFlagDropsOneTimeInFive) {
    platform::TestRuntime rt;
    platform::SceneManager::registerScene("Ads Helpers", [](platform::Scene& scene) {
        scene.createRoot("First").addBehaviour<game::AdsController>();
        scene.createRoot("Second").addBehaviour<game::AdsController>();
        scene.createRoot("Flag").addBehaviour<game::EnableAdsOnEnable>();
    });
    ASSERT_TRUE(rt.loadScene("Ads Helpers"));
    // "First" was created first and keeps the static reference; the frames give the queued
    // destruction of "Second" time to finish.
    rt.stepFrames(2);
    ASSERT_TRUE(game::AdsController::s);
    EXPECT_EQ(game::AdsController::s->object().name, "First");
    EXPECT_EQ(platform::SceneObject::findByName("Second"), nullptr);

    platform::SceneObject* flag = platform::SceneObject::findByName("Flag");
    auto* enable = flag->getBehaviour<game::EnableAdsOnEnable>();
    int dropped = 0;
    constexpr int kTimes = 500;
    for (int i = 0; i < kTimes; ++i) {
        // Switching the object off and on makes the behaviour's enable step run again, so each
        // round is a new draw.
        flag->setActive(false);
        flag->setActive(true);
        if (!enable->showAds) {
            ++dropped;
            // Steps only after a drop, as the flag comes back in the following frame and would
            // otherwise spoil the next round's count.
            rt.stepFrame();
            EXPECT_TRUE(enable->showAds); // set again in the next step
        }
    }
    // One in five of 500, give or take what a fair die does.
    EXPECT_GT(dropped, 70);
    // The expected count is 100 with a standard deviation of about 9, so each bound lies more than
    // three deviations away and a fair draw rarely fails.
    EXPECT_LT(dropped, 130);
    // The static reference outlives the local runtime, so it is cleared before that runtime and
    // its objects are torn down.
    game::AdsController::s.reset();
}
