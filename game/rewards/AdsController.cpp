/*
 * Keeps one advert helper across scenes and ties the banner to a screen's active state. A later
 * helper destroys its object and returns before its routine begins. The banner behaviour goes
 * through the advert service and does nothing when none is found.
 */
#include "game/rewards/AdsController.h"

#include "game/rewards/GoogleMobileAdScript.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/SceneObject.h"

namespace game {

void AdsController::start() {
    if (!s) {
        object().dontDestroyOnLoad();
        s = this;
    } else if (s.get() != this) {
        platform::SceneObject::destroy(&object());
        return;
    }
    startRoutine(startup());
}

// The start-up wait of the helper; it shows nothing.
platform::Routine AdsController::startup() {
    co_await platform::nextFrame();
}

void EnableAdsOnEnable::onEnable() {
    if (platform::Random::range(0, 5) == 0) {
        // The drop is brief: update sets the flag again the next time it runs.
        showAds = false;
        platform::log::info("Inssss");
    }
}

void ShowBannerOnEnable::onEnable() {
    if (GoogleMobileAdScript* ads = GoogleMobileAdScript::Instance())
        ads->RequestBanner();
}

void ShowBannerOnEnable::onDisable() {
    if (GoogleMobileAdScript* ads = GoogleMobileAdScript::Instance())
        ads->DestroyBanner();
}

} // namespace game
