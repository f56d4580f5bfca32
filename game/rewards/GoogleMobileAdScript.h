// The game's one wrapper around the advert SDK: it starts the SDK, loads the adverts, shows them
// when a menu asks, and logs every advert event.
//
// Callers reach it through Instance() and test the result first:
//   if (GoogleMobileAdScript* ads = GoogleMobileAdScript::Instance()) ads->ShowInterstitial();
// "Main Menu" and "Next" call ShowInterstitial() and load their scene at once; a level restart
// calls showAdmobRewardAd(). Neither waits for the advert, and both are safe with adverts off.
//
// Settings key "isAds": when not 0, no banner or interstitial is requested or shown; rewarded
// videos are not affected. A watched rewarded video pays nothing.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/services/Adverts.h"

#include <memory>
#include <string>

namespace game {

class GoogleMobileAdScript : public platform::Behaviour {
  public:
    enum class ScreenOrientation { landscapeLeft, landscapeRight, portrait };

    std::string appId;      // the application id of the advertising account (a setting)
    std::string bannerAdId; // ad unit ids (settings)
    std::string interstialAdId;
    std::string RewardAdId;
    ScreenOrientation currentScreenOrientation = ScreenOrientation::landscapeLeft; // unused
    std::unique_ptr<platform::ads::BannerView> bannerView;
    std::unique_ptr<platform::ads::InterstitialAd> googleInterstitial;
    std::unique_ptr<platform::ads::RewardedAd> admobRewardedAd; // made once, at start
    float deltaTime = 0.0f; // a running average of the frame time; nothing reads it
    static inline std::string outputMessage;
    static inline platform::Ref<GoogleMobileAdScript> _instance;
    static inline int adsCounter = 0;     // unused
    bool isBannerShow = false;            // a banner is loaded and not closed
    static inline bool created = false;   // the first service object has been kept across scenes
    bool isVideoAddRequestes = false;     // unused
    bool isInterstitialRequested = false; // a delayed interstitial is pending

    /// The service: the one found before, else the first in the loaded scenes; nullptr if none.
    static GoogleMobileAdScript* Instance();
    static void OutputMessage(std::string message) { outputMessage = std::move(message); }
    /// The request for banners and interstitials: two test devices, the keyword "game", male,
    /// born 1 January 1985, not child-directed, and the extra "color_bg" = "9B30FF", in that order.
    static platform::ads::AdRequest CreateAdRequest();
    /// True when the settings key "isAds" turns banners and interstitials off.
    static bool adsOff();

    void RequestBanner();
    /// Takes the banner away (a screen that showed it is left).
    void DestroyBanner();
    void RequestInterstitial();
    /// Shows the loaded interstitial (once: it is not loaded again); logs when there is none.
    void ShowInterstitial();
    void RegisterRewardAdEvents();
    void RequestAdmobRewardAd();
    /// Shows the rewarded video if it is loaded; otherwise nothing.
    void showAdmobRewardAd();
    /// Shows the interstitial 2 s from now unless a delayed one is already pending.
    platform::Routine showInterstitialAfterDelay();

    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    void subscribeBanner();
    void subscribeInterstitial();
    bool m_kept = false;
};

} // namespace game
