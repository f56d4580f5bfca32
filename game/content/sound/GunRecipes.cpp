// Gunshots: a noise burst with a fast fall over a low sine thump. What sets the guns apart with
// the eyes closed: the crack's brightness and length, the bark (the blast's resonance), how low
// and long the thump is, the tail of the surroundings, and on rifles the ring of the action.
#include "game/content/sound/Recipes.h"
#include "game/content/sound/SoundKit.h"
#include "game/content/sound/SoundRecipes.h"

namespace game::sound {

namespace {
// The data for one shot, played through gunshot(). Designated initialisers must follow the order
// of these fields, so moving a field means reordering every recipe below. Each noise layer in this
// file has its own seed, numbered by tens per gun, which keeps the layers from repeating one
// another's noise.
struct GunRecipe {
    // A view, not a copy: the text behind it must last as long as the recipe.
    std::string_view name;
    // Seconds of buffer. It has to leave room for the tail: the Uzi's 0.26 holds a tail decay of
    // 0.16, the shotgun's 1.2 one of 0.9.
    float length;
    NoiseBurst crack; // the supersonic snap: bright and very short
    NoiseBurst body;  // the blast itself
    Resonance bark;   // the blast's resonance: where the gun "speaks"
    Thump thump;
    NoiseBurst tail; // the surroundings answering
    Ring ring;       // the action's metal; level 0 for none
    // How much reverb and, next to it, the room are passed straight to addReverb(); the pistols
    // and SMGs use less of both than the rifles and the shotgun.
    float reverb;
    float room;
    // No recipe below sets this, so changing the default changes every gun that goes through
    // gunshot().
    float drive = 3.0f; // the soft clip that gives the blast its grit
};

// Mixes all the layers into one buffer and only then shapes the sum. The crack, body, bark and
// thump start together at 0, so they are heard as one blow and not as separate sounds.
platform::AudioClip gunshot(const GunRecipe& r) {
    Samples s = silence(r.length);
    addNoise(s, 0.0f, r.crack);
    addNoise(s, 0.0f, r.body);
    addResonance(s, 0.0f, r.bark);
    addThump(s, 0.0f, r.thump);
    // The tail enters 4 ms late, just behind the blast it answers.
    addNoise(s, 0.004f, r.tail);
    // An empty ring in a recipe has level 0, and the layer is then left out altogether.
    if (r.ring.level > 0.0f)
        addRing(s, 0.002f, r.ring);
    // Clipping comes after the layers are summed, so they distort together as one blast, and
    // before the reverb, so the echo itself stays undistorted.
    saturate(s, r.drive);
    addReverb(s, r.reverb, r.room, 0.5f);
    // No trim is given here, unlike for the small effects, which are set a few decibels below the
    // shots.
    return finishEffect(r.name, std::move(s));
}

// Pistols short and bright, SMGs tight (they fire fast), rifles longer with a ring, the shotgun
// wide and low.
const GunRecipe kBarretaShot{
    .name = effectClip(SoundController::cBARRETA),
    .length = 0.45f,
    .crack = {.level = 1.0f, .decay = 0.03f, .highPass = 2500.0f, .seed = 11},
    .body = {.level = 0.7f, .decay = 0.08f, .highPass = 400.0f, .lowPass = 6500.0f, .seed = 12},
    .bark = {.level = 0.35f,
             .fromHz = 1500.0f,
             .toHz = 1100.0f,
             .sweep = 0.05f,
             .q = 3.0f,
             .decay = 0.07f,
             .seed = 13},
    .thump = {.level = 0.55f, .fromHz = 160.0f, .toHz = 60.0f, .sweep = 0.035f, .decay = 0.07f},
    .tail = {.level = 0.2f, .decay = 0.35f, .lowPass = 900.0f, .seed = 14},
    .ring = {},
    .reverb = 0.18f,
    .room = 0.5f};

// The shortest of the gun recipes: its crack, body and tail all die quickly, so that rapid shots
// stay distinct.
const GunRecipe kUziShot{
    .name = effectClip(SoundController::cUZI),
    .length = 0.26f,
    .crack = {.level = 1.0f, .decay = 0.018f, .highPass = 3000.0f, .seed = 21},
    .body = {.level = 0.6f, .decay = 0.05f, .highPass = 500.0f, .lowPass = 6500.0f, .seed = 22},
    .bark = {.level = 0.3f,
             .fromHz = 2100.0f,
             .toHz = 1700.0f,
             .sweep = 0.03f,
             .q = 3.5f,
             .decay = 0.04f,
             .seed = 23},
    .thump = {.level = 0.55f, .fromHz = 190.0f, .toHz = 85.0f, .sweep = 0.025f, .decay = 0.04f},
    .tail = {.level = 0.12f, .decay = 0.16f, .lowPass = 1300.0f, .seed = 24},
    .ring = {},
    .reverb = 0.12f,
    .room = 0.4f};

// Here the balance is turned round: the body at 1.0 outweighs the crack at 0.6. The bark is the
// lowest of the set, and the thump falls furthest down, to 36 Hz.
const GunRecipe kShotgunShot{
    .name = effectClip(SoundController::cSHOTGUN),
    .length = 1.2f,
    .crack = {.level = 0.6f, .decay = 0.04f, .highPass = 1500.0f, .seed = 31},
    .body = {.level = 1.0f,
             .decay = 0.25f,
             .highPass = 100.0f,
             .lowPass = 2400.0f,
             .lowPassTo = 900.0f,
             .sweep = 0.2f,
             .seed = 32},
    .bark = {.level = 0.5f,
             .fromHz = 420.0f,
             .toHz = 260.0f,
             .sweep = 0.15f,
             .q = 2.0f,
             .decay = 0.2f,
             .seed = 33},
    .thump = {.level = 1.0f, .fromHz = 95.0f, .toHz = 36.0f, .sweep = 0.12f, .decay = 0.24f},
    .tail = {.level = 0.4f, .decay = 0.9f, .lowPass = 500.0f, .seed = 34},
    .ring = {},
    .reverb = 0.25f,
    .room = 0.7f};

// Told from the Uzi by pitch more than by length: its crack is filtered from 3800 Hz up, its bark
// is the highest of the set at 2800 Hz, and its thump is the faintest at 0.3.
const GunRecipe kPindadShot{
    .name = effectClip(SoundController::cPINDAD_S22),
    .length = 0.3f,
    .crack = {.level = 1.0f, .decay = 0.016f, .highPass = 3800.0f, .seed = 41},
    .body = {.level = 0.45f, .decay = 0.04f, .highPass = 900.0f, .lowPass = 7500.0f, .seed = 42},
    .bark = {.level = 0.3f,
             .fromHz = 2800.0f,
             .toHz = 2400.0f,
             .sweep = 0.02f,
             .q = 5.0f,
             .decay = 0.035f,
             .seed = 43},
    .thump = {.level = 0.3f, .fromHz = 230.0f, .toHz = 130.0f, .sweep = 0.02f, .decay = 0.03f},
    .tail = {.level = 0.1f, .decay = 0.15f, .lowPass = 1600.0f, .seed = 44},
    .ring = {},
    .reverb = 0.12f,
    .room = 0.35f};

// Heavier than the other two SMGs: the body is louder than the crack, the bark sits below 1 kHz
// and the thump is strong at 0.9.
const GunRecipe kMp45Shot{
    .name = effectClip(SoundController::cMP45),
    .length = 0.4f,
    .crack = {.level = 0.75f, .decay = 0.025f, .highPass = 2000.0f, .seed = 51},
    .body = {.level = 0.85f, .decay = 0.07f, .highPass = 200.0f, .lowPass = 3500.0f, .seed = 52},
    .bark = {.level = 0.45f,
             .fromHz = 950.0f,
             .toHz = 700.0f,
             .sweep = 0.05f,
             .q = 3.0f,
             .decay = 0.06f,
             .seed = 53},
    .thump = {.level = 0.9f, .fromHz = 125.0f, .toHz = 50.0f, .sweep = 0.04f, .decay = 0.07f},
    .tail = {.level = 0.18f, .decay = 0.28f, .lowPass = 700.0f, .seed = 54},
    .ring = {},
    .reverb = 0.15f,
    .room = 0.45f};

// The brighter of the two rifles. Its body closes from 6500 to 3000 Hz within 0.1 s, so the blast
// starts sharp and dulls as it fades, while the ring lasts 0.25 s.
const GunRecipe kMp4aShot{
    .name = effectClip(SoundController::cMP4A),
    .length = 0.8f,
    .crack = {.level = 1.0f, .decay = 0.03f, .highPass = 3000.0f, .seed = 61},
    .body = {.level = 0.8f,
             .decay = 0.12f,
             .highPass = 250.0f,
             .lowPass = 6500.0f,
             .lowPassTo = 3000.0f,
             .sweep = 0.1f,
             .seed = 62},
    .bark = {.level = 0.35f,
             .fromHz = 1300.0f,
             .toHz = 900.0f,
             .sweep = 0.08f,
             .q = 3.0f,
             .decay = 0.09f,
             .seed = 63},
    .thump = {.level = 0.6f, .fromHz = 110.0f, .toHz = 45.0f, .sweep = 0.06f, .decay = 0.1f},
    .tail = {.level = 0.3f, .decay = 0.6f, .lowPass = 800.0f, .seed = 64},
    .ring = {.level = 0.07f, .hz = 2350.0f, .decay = 0.25f},
    .reverb = 0.2f,
    .room = 0.6f};

// The darker rifle: its bark starts at 700 Hz against the other's 1300, its crack reaches lower,
// and its ring is quieter, deeper and shorter. Keep these apart when tuning, or the two rifles
// become hard to tell by ear.
const GunRecipe kAk47Shot{
    .name = effectClip(SoundController::cAK47),
    .length = 0.9f,
    .crack = {.level = 0.85f, .decay = 0.035f, .highPass = 1800.0f, .seed = 71},
    .body = {.level = 1.0f,
             .decay = 0.16f,
             .highPass = 180.0f,
             .lowPass = 3200.0f,
             .lowPassTo = 1500.0f,
             .sweep = 0.12f,
             .seed = 72},
    .bark = {.level = 0.55f,
             .fromHz = 700.0f,
             .toHz = 520.0f,
             .sweep = 0.1f,
             .q = 2.5f,
             .decay = 0.12f,
             .seed = 73},
    .thump = {.level = 0.9f, .fromHz = 90.0f, .toHz = 42.0f, .sweep = 0.08f, .decay = 0.13f},
    .tail = {.level = 0.35f, .decay = 0.75f, .lowPass = 650.0f, .seed = 74},
    .ring = {.level = 0.05f, .hz = 1650.0f, .decay = 0.15f},
    .reverb = 0.22f,
    .room = 0.65f};

// The laser: a falling square-wave zap, a fifth above doubling it, over a short metallic echo.
platform::AudioClip laser() {
    using platform::synth::Adsr;
    using platform::synth::Wave;
    // Built from tones, which GunRecipe has no field for, so it has its own function.
    Samples s = silence(0.42f);
    // Both tones share this envelope. The longer one is held for 0.22 s and released over 0.08,
    // ending at 0.30 s and leaving 0.12 s of the buffer for the echo.
    const Adsr zap{.attack = 0.001f, .decay = 0.2f, .sustain = 0.3f, .release = 0.08f};
    addTone(s, 0.0f,
            {.wave = Wave::square,
             .fromHz = 2200.0f,
             .toHz = 180.0f,
             .sweep = 0.24f,
             .level = 0.5f,
             .shape = zap,
             .gate = 0.22f,
             .lowPass = 6000.0f,
             .pulseWidth = 0.3f});
    // Both ends of the sweep are 1.5 times those of the first tone (3300 to 2200, 270 to 180),
    // which makes the fifth. It falls faster, 0.2 s against 0.24, so the interval drifts on the
    // way down.
    addTone(s, 0.0f,
            {.wave = Wave::square,
             .fromHz = 3300.0f,
             .toHz = 270.0f,
             .sweep = 0.2f,
             .level = 0.25f,
             .shape = zap,
             .gate = 0.18f,
             .lowPass = 7000.0f,
             .pulseWidth = 0.5f});
    addNoise(s, 0.0f, {.level = 0.3f, .decay = 0.02f, .highPass = 4000.0f, .seed = 81});
    addReverb(s, 0.2f, 0.4f, 0.2f);
    return finishEffect(effectClip(SoundController::cLASER), std::move(s));
}

// The bazooka: the launch's thump, the shell's whoosh rising away, and a long rumble.
platform::AudioClip bazooka() {
    // Long enough for the rumble, which starts at 0.01 s and has a decay of 1.8.
    Samples s = silence(2.2f);
    addThump(s, 0.0f, {.level = 1.0f, .fromHz = 75.0f, .toHz = 28.0f, .sweep = 0.3f, .decay = 0.5f});
    addNoise(s, 0.0f, {.level = 0.5f, .decay = 0.08f, .highPass = 800.0f, .lowPass = 5000.0f, .seed = 91});
    // This resonance climbs from 400 to 2600 Hz, where the barks of the guns fall; that is what
    // makes it sound like something flying off. The 0.04 s attack lets the thump be heard first.
    addResonance(s, 0.01f,
                 {.level = 0.35f,
                  .fromHz = 400.0f,
                  .toHz = 2600.0f,
                  .sweep = 0.45f,
                  .q = 1.5f,
                  .attack = 0.04f,
                  .decay = 0.5f,
                  .seed = 92});
    // The low-pass closes from 300 to 120 Hz over 1.5 s, so the rumble grows duller as it fades
    // and seems to move away.
    addNoise(
        s, 0.01f,
        {.level = 0.5f, .decay = 1.8f, .lowPass = 300.0f, .lowPassTo = 120.0f, .sweep = 1.5f, .seed = 93});
    addReverb(s, 0.25f, 0.75f, 0.6f);
    return finishEffect(kBazooka, std::move(s));
}
} // namespace

// Appends to the caller's list without clearing it. What is added are callables, so the sound is
// made when a recipe is called and not here.
void addGunRecipes(std::vector<Recipe>& out) {
    // The lambda copies the pointer, not the loop variable, and it stays valid because the recipes
    // are namespace constants. A new GunRecipe is heard only once it is added to this list.
    for (const GunRecipe* r :
         {&kBarretaShot, &kUziShot, &kShotgunShot, &kPindadShot, &kMp45Shot, &kMp4aShot, &kAk47Shot})
        out.emplace_back([r] { return gunshot(*r); });
    // These two already take no arguments and return a clip, so they need no lambda.
    out.emplace_back(laser);
    out.emplace_back(bazooka);
}

} // namespace game::sound
