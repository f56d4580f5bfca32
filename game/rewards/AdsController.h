// The small advert behaviours: a long-lived helper whose operations show no advert, a behaviour
// that now and then drops a flag nothing reads, and the banner of a screen.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace game {

class AdsController : public platform::Behaviour {
  public:
    static inline platform::Ref<AdsController> s;

    /// Called by the play panel when play is paused, won or lost; it has no effect.
    void showInterstitial() {}

    /// The first one is kept across scenes and becomes `s`; a later one destroys its object.
    void start() override;

  private:
    platform::Routine startup();
};

class EnableAdsOnEnable : public platform::Behaviour {
  public:
    bool showAds = false;

    /// One time in five (a whole number from 0 to 4 is 0) clears showAds and logs "Inssss".
    void onEnable() override;
    void update() override { showAds = true; }
};

/// Shows the banner strip while its object is active: requested each time it becomes active,
/// taken away when it stops being so (the screen is left).
class ShowBannerOnEnable : public platform::Behaviour {
  public:
    void onEnable() override;
    void onDisable() override;
};

} // namespace game
