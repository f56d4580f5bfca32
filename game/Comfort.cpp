/*
 * Serves the comfort settings from one cached copy, so that asking every frame costs a comparison
 * of revision numbers rather than six lookups by key. The getters without a key go through
 * values(), which refills the copy by way of percent() and isOn(); those two read the store
 * directly. The setters write to the store alone, and the getters pick the change up once the
 * store's revision differs.
 */
#include "game/Comfort.h"

#include "platform/core/Settings.h"

#include <algorithm>
#include <cstring>

namespace game {

namespace {
struct Values {
    int shake = 100;
    int hitFlash = 100;
    bool holdToFire = true;
    bool aimAssist = false;
    bool safeColours = false;
    bool pauseOnFocusLoss = true;
};

// Compares the text of the key, not the pointer, so an equal string from elsewhere works too. A
// key that matches nothing gets 0, which is how aim assist and the safe colours start off; a new
// setting that starts at anything else needs a branch here.
int defaultOf(const char* key) {
    if (std::strcmp(key, Comfort::kShakeKey) == 0 || std::strcmp(key, Comfort::kHitFlashKey) == 0)
        return 100;
    if (std::strcmp(key, Comfort::kHoldToFireKey) == 0 ||
        std::strcmp(key, Comfort::kPauseOnFocusLossKey) == 0)
        return 1;
    return 0;
}

const Values& values() {
    static Values v;
    // ~0u stands for "never read": the first call fills the copy as long as the store's revision
    // is some other number.
    static unsigned readAt = ~0u;
    if (readAt == platform::Settings::revision())
        return v;
    readAt = platform::Settings::revision();
    v.shake = Comfort::percent(Comfort::kShakeKey);
    v.hitFlash = Comfort::percent(Comfort::kHitFlashKey);
    v.holdToFire = Comfort::isOn(Comfort::kHoldToFireKey);
    v.aimAssist = Comfort::isOn(Comfort::kAimAssistKey);
    v.safeColours = Comfort::isOn(Comfort::kSafeColoursKey);
    v.pauseOnFocusLoss = Comfort::isOn(Comfort::kPauseOnFocusLossKey);
    return v;
}
} // namespace

int Comfort::percent(const char* key) {
    // A hand-edited file may hold anything; out of range reads as the nearest end.
    return std::clamp(platform::Settings::getInt(key, defaultOf(key)), 0, 100);
}

bool Comfort::isOn(const char* key) {
    return platform::Settings::getInt(key, defaultOf(key)) != 0;
}

// Clamped on the way in as percent() clamps on the way out: 130 is stored as 100, -5 as 0.
void Comfort::setPercent(const char* key, int value) {
    platform::Settings::setInt(key, std::clamp(value, 0, 100));
}

void Comfort::setSwitch(const char* key, bool on) {
    platform::Settings::setInt(key, on ? 1 : 0);
}

float Comfort::shake() {
    return static_cast<float>(values().shake) / 100.0f;
}

float Comfort::hitFlash() {
    return static_cast<float>(values().hitFlash) / 100.0f;
}

bool Comfort::holdToFire() {
    return values().holdToFire;
}

bool Comfort::aimAssist() {
    return values().aimAssist;
}

bool Comfort::safeColours() {
    return values().safeColours;
}

bool Comfort::pauseOnFocusLoss() {
    return values().pauseOnFocusLoss;
}

platform::Color Comfort::healthColor() {
    // The safe pair is blue against orange: apart for every common kind of colour blindness.
    return safeColours() ? platform::Color::hex(0x56b4e9) : platform::Color::hex(0xe5484d);
}

// Shares its red with healthColor() in the normal palette; the two differ only in the safe one.
platform::Color Comfort::damageColor() {
    return safeColours() ? platform::Color::hex(0xe69f00) : platform::Color::hex(0xe5484d);
}

} // namespace game
