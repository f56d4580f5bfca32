// The player's comfort settings, kept in the settings store: how hard the camera shakes and the
// screen flashes, whether holding fire keeps firing, a gentle aim assist, a palette for health and
// damage that reads without telling red from green, and whether a level pauses when the window
// loses focus. Readers ask every frame; the store is read again only after it changes.
#pragma once

#include "platform/core/Math.h"

namespace game {

class Comfort {
  public:
    // Settings keys.
    static constexpr const char* kShakeKey = "Shake";                          // 0..100 %, default 100
    static constexpr const char* kHitFlashKey = "Hit Flash";                   // 0..100 %, default 100
    static constexpr const char* kHoldToFireKey = "Hold To Fire";              // 0 or 1, default 1
    static constexpr const char* kAimAssistKey = "Aim Assist";                 // 0 or 1, default 0
    static constexpr const char* kSafeColoursKey = "Safe Colours";             // 0 or 1, default 0
    static constexpr const char* kPauseOnFocusLossKey = "Pause On Focus Loss"; // 0 or 1, default 1

    /// The aim assist turns the aim onto a monster this many degrees or less away from it.
    static constexpr float kAssistDegrees = 6.0f;

    /// Camera kick strength, 0..1.
    static float shake();
    /// Hurt flash strength, 0..1.
    static float hitFlash();
    /// On: a finger, the trigger or the fire key held keeps firing. Off: one shot per press.
    static bool holdToFire();
    static bool aimAssist();
    static bool safeColours();
    static bool pauseOnFocusLoss();

    /// The fill of health bars: red, or a sky blue in the safe palette.
    static platform::Color healthColor();
    /// The hurt flash and damage tints: red, or an orange in the safe palette.
    static platform::Color damageColor();

    /// Sets a percentage (clamped to 0..100) or a switch.
    static void setPercent(const char* key, int percent);
    static void setSwitch(const char* key, bool on);
    static int percent(const char* key);
    static bool isOn(const char* key);
};

} // namespace game
