// The local advert service behind Adverts.h: it serves the game's own house adverts and never
// talks to a network.
//
// - A load takes `loadSeconds` of real time (adverts load while the game is paused too) and then
//   succeeds, or fails with a message when `failLoads` is set.
// - A loaded banner shows a strip across the bottom of the screen until it is destroyed.
// - A shown interstitial or rewarded advert puts a full-screen card over everything, with a
//   countdown on its close button; the button closes the card once the countdown has run out.
//   A rewarded card pays its reward when its countdown runs out.
// - What the card and the strip show is handed in by the game (setCreative); the service only
//   frames it.
//
// Everything runs on the game thread: the service's per-frame step is the update of a host
// object it keeps across scene loads, and every advert event is fired from there.
#pragma once

#include "platform/core/Math.h"
#include "platform/services/Adverts.h"

#include <functional>
#include <string>

namespace platform {
class SceneObject;
class UiButton;
} // namespace platform

namespace platform::ads {

enum class AdFormat { banner, interstitial, rewarded };

/// How the local service behaves. Read from the configuration's "ads/local" object by
/// loadSettings(): "loadSeconds", "failLoads", "interstitialCountdown", "rewardedCountdown",
/// "rewardAmount", "rewardType".
struct LocalAdSettings {
    float loadSeconds = 0.8f;
    bool failLoads = false;
    float interstitialCountdown = 5.0f; // seconds before the card can be closed
    float rewardedCountdown = 8.0f;     // seconds of "video" before the reward is paid
    Reward reward{1.0, "reward"};
    int layer = 0; // the layer of the card's and the strip's objects (the game's UI layer)
};

/// Fills `area` (a UI object whose centre is the middle of a `size` rectangle) with an advert's
/// picture and words. Called each time a card or a strip is put up.
using CreativeBuilder = std::function<void(SceneObject& area, Vec2 size, AdFormat format)>;

class LocalAdService {
  public:
    /// Draw orders of the strip and the card: above every scene canvas and the loader.
    static constexpr int kBannerSortOrder = 900;
    static constexpr int kCardSortOrder = 1000;
    static constexpr const char* kNoFillMessage = "No fill: the local advert service is set to fail loads";

    static LocalAdSettings& settings();
    /// Reads settings() from the configuration (missing keys keep their defaults).
    static void loadSettings();
    static void setCreative(CreativeBuilder builder);

    /// The request the last load of `format` received, or nullptr before any.
    static const AdRequest* lastRequest(AdFormat format);

    /// The full-screen card now up (nullptr when none), its close button, and its strip.
    static SceneObject* card();
    static UiButton* closeButton();
    static SceneObject* bannerStrip();
    /// Seconds left on the card's countdown (0 when none is up or it has run out).
    static float countdownLeft();

    /// Forgets every advert, the settings and the creative (tests).
    static void resetForTesting();
};

} // namespace platform::ads
