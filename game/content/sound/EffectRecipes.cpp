// Every effect that is not a gunshot: the ticks and clicks of the gun, pick-ups, the jump, the
// blast, the blood hits, level-up, the button click, the headshot, the smoke puff, and the
// abilities' throw, arming and shield.
#include "game/content/sound/Recipes.h"
#include "game/content/sound/SoundKit.h"
#include "game/content/sound/SoundRecipes.h"
#include "platform/audio/synth/Oscillator.h"

#include <string>

namespace game::sound {

using platform::synth::Adsr;
using platform::synth::Wave;

namespace {
// Small mechanical and interface sounds sit under the shots, or every tap would be as loud as a
// rifle.
constexpr float kTickTrimDb = -5.0f;
constexpr float kInterfaceTrimDb = -7.0f;
constexpr float kPickupTrimDb = -3.0f;

// A dry tick: a sliver of bright noise and a tiny metal ping, no room.
platform::AudioClip emptyClick() {
    Samples s = silence(0.07f);
    addNoise(s, 0.0f, {.level = 0.8f, .decay = 0.005f, .highPass = 3000.0f, .seed = 101});
    addRing(s, 0.0f, {.level = 0.45f, .hz = 3200.0f, .decay = 0.012f});
    addRing(s, 0.0f, {.level = 0.25f, .hz = 1400.0f, .decay = 0.02f});
    saturate(s, 2.0f); // a tick is all peak; rounding it lets it reach the loudness of the others
    return finishEffect(effectClip(SoundController::cEMPTY_BULLET_CLICK), std::move(s), kTickTrimDb);
}

// Cocking: the slide pulled back (a light click and a scrape), then sent home 0.075 s later (a
// heavier, lower click).
platform::AudioClip cocking() {
    Samples s = silence(0.3f);
    addNoise(s, 0.0f, {.level = 0.7f, .decay = 0.012f, .highPass = 2200.0f, .seed = 111});
    addRing(s, 0.0f, {.level = 0.25f, .hz = 2600.0f, .decay = 0.03f});
    addResonance(s, 0.008f,
                 {.level = 0.12f,
                  .fromHz = 1600.0f,
                  .toHz = 2300.0f,
                  .sweep = 0.05f,
                  .q = 2.0f,
                  .attack = 0.01f,
                  .decay = 0.05f,
                  .seed = 112});
    addNoise(s, 0.075f, {.level = 0.9f, .decay = 0.02f, .highPass = 1200.0f, .seed = 113});
    addThump(s, 0.075f, {.level = 0.4f, .fromHz = 420.0f, .toHz = 260.0f, .sweep = 0.01f, .decay = 0.03f});
    addRing(s, 0.075f, {.level = 0.2f, .hz = 1900.0f, .decay = 0.05f});
    addReverb(s, 0.08f, 0.3f, 0.5f);
    return finishEffect(effectClip(SoundController::cGUN_COCKING), std::move(s), kTickTrimDb);
}

// The coin: two quick rising square notes, B5 then E6.
platform::AudioClip coin() {
    Samples s = silence(0.5f);
    const Adsr first{.attack = 0.002f, .decay = 0.05f, .sustain = 0.8f, .release = 0.015f};
    const Adsr second{.attack = 0.002f, .decay = 0.3f, .sustain = 0.0f, .release = 0.1f};
    addTone(s, 0.0f,
            {.wave = Wave::square,
             .fromHz = midiHz(83),
             .level = 0.4f,
             .shape = first,
             .gate = 0.07f,
             .lowPass = 6000.0f});
    addTone(s, 0.075f,
            {.wave = Wave::square,
             .fromHz = midiHz(88),
             .level = 0.4f,
             .shape = second,
             .gate = 0.3f,
             .lowPass = 6000.0f});
    addReverb(s, 0.12f, 0.3f, 0.4f);
    return finishEffect(effectClip(SoundController::cCOIN_TAKE), std::move(s), kPickupTrimDb);
}

// The jump: a short upward sweep.
platform::AudioClip jump() {
    Samples s = silence(0.25f);
    const Adsr hop{.attack = 0.005f, .decay = 0.1f, .sustain = 0.6f, .release = 0.06f};
    addTone(s, 0.0f,
            {.wave = Wave::square,
             .fromHz = 180.0f,
             .toHz = 540.0f,
             .sweep = 0.14f,
             .level = 0.4f,
             .shape = hop,
             .gate = 0.13f,
             .lowPass = 2800.0f,
             .pulseWidth = 0.25f});
    addTone(s, 0.0f,
            {.wave = Wave::triangle,
             .fromHz = 90.0f,
             .toHz = 270.0f,
             .sweep = 0.14f,
             .level = 0.3f,
             .shape = hop,
             .gate = 0.1f});
    return finishEffect(effectClip(SoundController::cJUMP), std::move(s), kPickupTrimDb);
}

// The grenade's and the mine's blast: a crack, a low noise that darkens as it dies, a deep thump
// and a long rumbling tail.
platform::AudioClip explosion() {
    Samples s = silence(2.6f);
    addNoise(s, 0.0f, {.level = 0.6f, .decay = 0.06f, .highPass = 1000.0f, .seed = 121});
    addNoise(s, 0.0f,
             {.level = 1.0f,
              .decay = 1.4f,
              .highPass = 30.0f,
              .lowPass = 3000.0f,
              .lowPassTo = 220.0f,
              .sweep = 1.0f,
              .attack = 0.002f,
              .seed = 122});
    addThump(s, 0.0f, {.level = 1.0f, .fromHz = 65.0f, .toHz = 30.0f, .sweep = 0.3f, .decay = 0.5f});
    addNoise(s, 0.02f, {.level = 0.6f, .decay = 2.2f, .lowPass = 160.0f, .attack = 0.05f, .seed = 123});
    addReverb(s, 0.3f, 0.8f, 0.6f);
    return finishEffect(effectClip(SoundController::cGRENADE), std::move(s));
}

// A bullet in flesh: a soft, wet thud with its own pitch. Variants differ by seed, which sets
// the pitch (x0.8 to x1.25) and the grain of the noise.
platform::AudioClip bloodHit(int variant) {
    platform::synth::Noise pick(static_cast<std::uint32_t>(131 + variant));
    const float p = pick.uniform(0.8f, 1.25f);
    const auto seed = static_cast<std::uint32_t>(1310 + 10 * variant);
    Samples s = silence(0.28f);
    addThump(s, 0.0f,
             {.level = 0.8f, .fromHz = 130.0f * p, .toHz = 70.0f * p, .sweep = 0.06f, .decay = 0.12f});
    addNoise(s, 0.0f, {.level = 0.6f, .decay = 0.1f, .lowPass = 900.0f * p, .attack = 0.002f, .seed = seed});
    addResonance(s, 0.005f,
                 {.level = 0.45f,
                  .fromHz = 1200.0f * p,
                  .toHz = 380.0f * p,
                  .sweep = 0.09f,
                  .q = 4.0f,
                  .attack = 0.004f,
                  .decay = 0.12f,
                  .seed = seed + 1});
    return finishEffect(kBloodHits[static_cast<std::size_t>(variant)], std::move(s), kPickupTrimDb);
}

// Level-up: a rising major arpeggio of bell-like notes (a bright turn against the minor music).
platform::AudioClip levelUp() {
    Samples s = silence(1.4f);
    const float notes[] = {69, 73, 76, 81, 85}; // A4 C#5 E5 A5 C#6
    const Adsr bell{.attack = 0.003f, .decay = 0.9f, .sustain = 0.0f, .release = 0.2f};
    float start = 0.0f;
    for (float n : notes) {
        addTone(s, start,
                {.wave = Wave::triangle, .fromHz = midiHz(n), .level = 0.35f, .shape = bell, .gate = 0.9f});
        addTone(
            s, start,
            {.wave = Wave::sine, .fromHz = 2.0f * midiHz(n), .level = 0.15f, .shape = bell, .gate = 0.5f});
        start += 0.075f;
    }
    addReverb(s, 0.3f, 0.6f, 0.4f);
    return finishEffect(effectClip(SoundController::cLEVEL_UP), std::move(s), kPickupTrimDb);
}

// A button: a soft pop, a quick falling sine with a breath of noise.
platform::AudioClip buttonClick() {
    Samples s = silence(0.08f);
    addThump(s, 0.0f, {.level = 0.8f, .fromHz = 1200.0f, .toHz = 350.0f, .sweep = 0.02f, .decay = 0.04f});
    addNoise(s, 0.0f, {.level = 0.12f, .decay = 0.006f, .highPass = 2000.0f, .seed = 141});
    return finishEffect(effectClip(SoundController::cBUTTON_CLICK), std::move(s), kInterfaceTrimDb);
}

// The headshot: a sharp crack and a bell (inharmonic partials of a struck bar) ringing on.
platform::AudioClip headshot() {
    Samples s = silence(1.3f);
    addNoise(s, 0.0f, {.level = 1.0f, .decay = 0.02f, .highPass = 3500.0f, .seed = 151});
    addThump(s, 0.0f, {.level = 0.5f, .fromHz = 300.0f, .toHz = 120.0f, .sweep = 0.02f, .decay = 0.05f});
    const float bellHz = 1568.0f; // G6
    addRing(s, 0.005f, {.level = 0.35f, .hz = bellHz, .decay = 0.9f});
    addRing(s, 0.005f, {.level = 0.18f, .hz = bellHz * 2.76f, .decay = 0.5f});
    addRing(s, 0.005f, {.level = 0.09f, .hz = bellHz * 5.40f, .decay = 0.3f});
    addReverb(s, 0.2f, 0.5f, 0.4f);
    return finishEffect(effectClip(SoundController::cHEADSHOT), std::move(s));
}

// A smoke puff: a soft "poof" of noise that darkens as it fades.
platform::AudioClip smokePuff() {
    Samples s = silence(0.55f);
    addNoise(s, 0.0f,
             {.level = 0.8f,
              .decay = 0.45f,
              .lowPass = 1800.0f,
              .lowPassTo = 250.0f,
              .sweep = 0.35f,
              .attack = 0.015f,
              .seed = 161});
    addThump(s, 0.0f, {.level = 0.3f, .fromHz = 130.0f, .toHz = 90.0f, .sweep = 0.1f, .decay = 0.2f});
    return finishEffect(effectClip(SoundController::cSMOKE_PUFF), std::move(s), kPickupTrimDb);
}
// The grenade leaving the hand: a short airy whoosh that rises and falls, with a tick of the pin.
platform::AudioClip grenadeThrow() {
    Samples s = silence(0.35f);
    addNoise(s, 0.0f, {.level = 0.25f, .decay = 0.006f, .highPass = 3500.0f, .seed = 171});
    addResonance(s, 0.01f,
                 {.level = 0.6f,
                  .fromHz = 500.0f,
                  .toHz = 1800.0f,
                  .sweep = 0.22f,
                  .q = 1.5f,
                  .attack = 0.08f,
                  .decay = 0.16f,
                  .seed = 172});
    return finishEffect(kThrow, std::move(s), kPickupTrimDb);
}

// The mine settling armed: a heavy metal clunk, then two short rising beeps.
platform::AudioClip mineArm() {
    Samples s = silence(0.45f);
    addThump(s, 0.0f, {.level = 0.6f, .fromHz = 240.0f, .toHz = 140.0f, .sweep = 0.03f, .decay = 0.06f});
    addNoise(s, 0.0f, {.level = 0.4f, .decay = 0.02f, .highPass = 1500.0f, .seed = 181});
    addRing(s, 0.0f, {.level = 0.15f, .hz = 1100.0f, .decay = 0.08f});
    const Adsr beep{.attack = 0.002f, .decay = 0.03f, .sustain = 0.7f, .release = 0.02f};
    addTone(s, 0.16f,
            {.wave = Wave::square,
             .fromHz = midiHz(84),
             .level = 0.22f,
             .shape = beep,
             .gate = 0.05f,
             .lowPass = 5000.0f});
    addTone(s, 0.26f,
            {.wave = Wave::square,
             .fromHz = midiHz(91),
             .level = 0.22f,
             .shape = beep,
             .gate = 0.06f,
             .lowPass = 5000.0f});
    return finishEffect(kMineArm, std::move(s), kTickTrimDb);
}

// The shield going up: a bright shimmer sweeping upward over a soft hum, ringing out.
platform::AudioClip shieldUp() {
    Samples s = silence(1.0f);
    const Adsr swell{.attack = 0.05f, .decay = 0.5f, .sustain = 0.0f, .release = 0.3f};
    addTone(s, 0.0f,
            {.wave = Wave::triangle,
             .fromHz = 220.0f,
             .toHz = 440.0f,
             .sweep = 0.3f,
             .level = 0.3f,
             .shape = swell,
             .gate = 0.6f});
    addTone(s, 0.0f,
            {.wave = Wave::sine,
             .fromHz = 880.0f,
             .toHz = 1760.0f,
             .sweep = 0.3f,
             .level = 0.18f,
             .shape = swell,
             .gate = 0.5f});
    addRing(s, 0.25f, {.level = 0.12f, .hz = 2637.0f, .decay = 0.5f}); // E7
    addReverb(s, 0.25f, 0.6f, 0.5f);
    return finishEffect(kShieldUp, std::move(s), kPickupTrimDb);
}
} // namespace

void addEffectRecipes(std::vector<Recipe>& out) {
    out.emplace_back(headshot);
    out.emplace_back(coin);
    out.emplace_back(jump);
    out.emplace_back(explosion);
    out.emplace_back(cocking);
    out.emplace_back(emptyClick);
    out.emplace_back(levelUp);
    out.emplace_back(smokePuff);
    out.emplace_back(buttonClick);
    out.emplace_back(grenadeThrow);
    out.emplace_back(mineArm);
    out.emplace_back(shieldUp);
    for (int v = 0; v < static_cast<int>(kBloodHits.size()); ++v)
        out.emplace_back([v] { return bloodHit(v); });
}

} // namespace game::sound
