/*
 * Wraps the advert SDK in one service object. At start it initialises the SDK and loads an
 * interstitial and a rewarded video ahead of need; the show calls then display only what has
 * already loaded. Each kind is created, given its handlers and only then loaded, so a load event
 * finds its handlers in place. Banner and interstitial objects are made anew for each request,
 * while the rewarded one is reused and reloaded after each closing.
 */
#include "game/rewards/GoogleMobileAdScript.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace game {

using namespace platform::ads;
using platform::log::info;

namespace {
constexpr const char* kAdsOffKey = "isAds";
constexpr float kInterstitialDelay = 2.0f;
constexpr float kAverageStep = 0.1f; // the running average moves a tenth of the way each frame
} // namespace

GoogleMobileAdScript* GoogleMobileAdScript::Instance() {
    // The scene search runs only while the Ref is empty. A search that finds nothing is not
    // remembered, so the next call searches again.
    if (!_instance)
        _instance = platform::SceneObject::findObjectOfType<GoogleMobileAdScript>();
    return _instance.get();
}

bool GoogleMobileAdScript::adsOff() {
    // A key that was never stored reads as 0, which leaves adverts on.
    return platform::Settings::getInt(kAdsOffKey, 0) != 0;
}

AdRequest GoogleMobileAdScript::CreateAdRequest() {
    return AdRequest::Builder()
        .addTestDevice("SIMULATOR")
        .addTestDevice("0123456789ABCDEF0123456789ABCDEF")
        .addKeyword("game")
        .setGender(Gender::male)
        .setBirthday({1985, 1, 1})
        .tagForChildDirectedTreatment(false)
        .addExtra("color_bg", "9B30FF")
        .build();
}

void GoogleMobileAdScript::start() {
    if (!created) {
        object().dontDestroyOnLoad();
        created = true;
        // Marks this object as the one that set the shared flag, so that the destruction of
        // another service does not clear it.
        m_kept = true;
        info("advert service \"{}\" is kept across scenes", object().name);
    }
    MobileAds::initialize(appId);
    admobRewardedAd = std::make_unique<RewardedAd>(RewardAdId);
    RequestInterstitial();
    // Handlers are added once because the same advert object is reloaded; a second registration
    // would double the log lines and start two loads on each closing.
    RegisterRewardAdEvents();
    RequestAdmobRewardAd();
}

void GoogleMobileAdScript::update() {
    // With an average of 0.020 s, a frame of 0.030 s moves it to 0.021 s. Unscaled time keeps slow
    // motion and pauses out of the figure.
    deltaTime += (platform::Time::unscaledDeltaTime - deltaTime) * kAverageStep;
}

void GoogleMobileAdScript::onDestroy() {
    if (m_kept)
        created = false; // the run's service is gone (the game ends, or a test does)
    bannerView.reset();
    googleInterstitial.reset();
    admobRewardedAd.reset();
    info("AdViewTest was destroyed!");
}

void GoogleMobileAdScript::RequestBanner() {
    if (adsOff())
        return;
    // The old banner goes before its successor is made, which also clears isBannerShow until the
    // new one reports that it has loaded.
    DestroyBanner();
    bannerView = std::make_unique<BannerView>(bannerAdId, AdSize::smart, AdPosition::bottom);
    subscribeBanner();
    bannerView->loadAd(CreateAdRequest());
}

void GoogleMobileAdScript::DestroyBanner() {
    if (!bannerView)
        return;
    bannerView->destroy();
    bannerView.reset();
    isBannerShow = false;
}

// Handlers hold a Ref, never `this`: they belong to the advert, which a handler may replace.
void GoogleMobileAdScript::subscribeBanner() {
    // An event that arrives after the service is gone is still logged, but touches no field.
    platform::Ref<GoogleMobileAdScript> self(this);
    bannerView->OnAdLoaded += [self] {
        if (self)
            self->isBannerShow = true;
        info("banner ad loaded");
        info("HandleAdLoaded event received");
    };
    bannerView->OnAdFailedToLoad += [self](const std::string& message) {
        info("banner ad failed to load");
        if (self)
            self->isBannerShow = false;
        info("HandleFailedToReceiveAd event received with message: {}", message);
    };
    bannerView->OnAdOpening += [] {
        info("Banner ad opened");
        info("HandleAdOpened event received");
    };
    bannerView->OnAdClosed += [self] {
        info("Banner ad close");
        info("HandleAdClosed event received");
        if (self)
            self->isBannerShow = false;
    };
    bannerView->OnAdLeavingApplication += [] { info("HandleAdLeftApplication event received"); };
}

void GoogleMobileAdScript::RequestInterstitial() {
    if (adsOff())
        return;
    // The old advert is told to destroy itself before its owner is overwritten; the new object
    // starts without handlers, so it is subscribed again below.
    if (googleInterstitial)
        googleInterstitial->destroy();
    googleInterstitial = std::make_unique<InterstitialAd>(interstialAdId);
    subscribeInterstitial();
    googleInterstitial->loadAd(CreateAdRequest());
}

void GoogleMobileAdScript::subscribeInterstitial() {
    googleInterstitial->OnAdLoaded += [] { info("HandleInterstitialLoaded event received"); };
    googleInterstitial->OnAdFailedToLoad += [](const std::string& message) {
        info("HandleInterstitialFailedToLoad event received with message: {}", message);
    };
    googleInterstitial->OnAdOpening += [] { info("HandleInterstitialOpened event received"); };
    googleInterstitial->OnAdClosed += [] { info("HandleInterstitialClosed event received"); };
    googleInterstitial->OnAdLeavingApplication +=
        [] { info("HandleInterstitialLeftApplication event received"); };
}

void GoogleMobileAdScript::ShowInterstitial() {
    // With adverts off no interstitial was ever made: ask the switch and the advert first.
    if (!adsOff() && googleInterstitial && googleInterstitial->isLoaded()) {
        googleInterstitial->show();
        info("interstitial showing success fully");
        return;
    }
    info("Interstitial is not ready yet");
}

void GoogleMobileAdScript::RegisterRewardAdEvents() {
    // The advert exists only from start onwards, so an earlier call registers nothing.
    if (!admobRewardedAd)
        return;
    platform::Ref<GoogleMobileAdScript> self(this);
    admobRewardedAd->OnAdLoaded += [] { info("HandleRewardedAdLoaded event Opening"); };
    admobRewardedAd->OnAdFailedToLoad +=
        [](const std::string&) { info("HandleRewardedAdFailedToLoad event Opening"); };
    admobRewardedAd->OnAdOpening += [] { info("HandleRewardedAdOpening event Opening"); };
    admobRewardedAd->OnAdFailedToShow +=
        [](const std::string&) { info("HandleRewardedAdFailedToShow event Show"); };
    // Watching pays nothing: the reward is only written down.
    admobRewardedAd->OnUserEarnedReward += [](const Reward& reward) {
        info("admob script earned call");
        info("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type);
    };
    // Closing one video loads the next, which keeps the cycle of load, show and close going
    // without a caller. A failed load is only logged.
    admobRewardedAd->OnAdClosed += [self] {
        info("HandleRewardedAdClosed event received");
        if (self)
            self->RequestAdmobRewardAd();
    };
}

void GoogleMobileAdScript::RequestAdmobRewardAd() {
    // This default request carries none of the test devices, keyword or targeting that
    // CreateAdRequest sets.
    if (admobRewardedAd)
        admobRewardedAd->loadAd(AdRequest());
}

void GoogleMobileAdScript::showAdmobRewardAd() {
    if (admobRewardedAd && admobRewardedAd->isLoaded())
        admobRewardedAd->show();
}

platform::Routine GoogleMobileAdScript::showInterstitialAfterDelay() {
    if (isInterstitialRequested)
        co_return;
    // Set before the wait, so calls at 0 s and 1 s lead to one attempt at about 2 s. It is cleared
    // after the attempt whether or not an advert was shown, and a call at 3 s starts a new wait.
    isInterstitialRequested = true;
    co_await platform::wait(kInterstitialDelay);
    ShowInterstitial();
    isInterstitialRequested = false;
    info("delayed interstitial asked for after {} s", kInterstitialDelay);
}

} // namespace game
