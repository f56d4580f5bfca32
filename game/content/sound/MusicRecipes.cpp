// The music: one seamless loop per scene kind, eight bars in a minor key, built from a bass line,
// a pad and a simple melody. Scores are written as note lines ("e5:2 a5:2 -:1", lengths in
// eighths, '+' joining a chord); the renderer plays them into a stereo mix with a little room.
#include "game/content/sound/Recipes.h"
#include "game/content/sound/SoundKit.h"
#include "game/content/sound/SoundRecipes.h"
#include "platform/audio/synth/Envelope.h"
#include "platform/audio/synth/Filter.h"
#include "platform/audio/synth/Mastering.h"
#include "platform/audio/synth/Oscillator.h"
#include "platform/core/Log.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace game::sound {

using namespace platform::synth;

namespace {
constexpr int kBars = 8;
constexpr float kEighthsPerBar = 8.0f;
constexpr float kTailSeconds = 3.0f; // releases, echoes and the room after the loop's end
constexpr std::size_t kMaxChord = 4;

enum class Lead { bell, square };

struct Song {
    std::string_view name;
    float bpm;
    Lead lead;
    std::string_view pad;       // chords, a bar each
    std::string_view bassRoots; // the bass's root for each bar
    std::string_view bassBar;   // a bar of the bass in eighths: R root, O octave, F fifth, - rest
    std::string_view melody;
    float padCutoff;
    float bassLevel;
    float padLevel;
    float leadLevel;
};

const Song kMenuSong{
    .name = kMenuMusic,
    .bpm = 92.0f,
    .lead = Lead::bell,
    .pad = "a3+c4+e4:8 f3+a3+c4:8 e3+g3+c4:8 d3+g3+b3:8 a3+c4+e4:8 f3+a3+c4:8 d3+f3+a3:8 e3+g#3+b3:8",
    .bassRoots = "a2:8 f2:8 c2:8 g2:8 a2:8 f2:8 d2:8 e2:8",
    .bassBar = "R:3 R:1 F:2 O:2",
    .melody = "e5:2 a5:2 c6:1 b5:1 a5:2 "
              "c6:3 a5:1 f5:4 "
              "g5:2 e5:2 c5:2 e5:2 "
              "d5:4 -:2 b4:2 "
              "e5:2 a5:2 c6:1 d6:1 e6:2 "
              "c6:3 a5:1 f5:2 a5:2 "
              "d6:2 c6:2 a5:2 f5:2 "
              "g#5:3 b5:1 e5:4",
    .padCutoff = 1100.0f,
    .bassLevel = 0.5f,
    .padLevel = 0.09f,
    .leadLevel = 0.3f};

const Song kLevelSong{
    .name = kLevelMusic,
    .bpm = 104.0f,
    .lead = Lead::square,
    .pad = "d3+f3+a3:8 d3+f3+bb3:8 e3+g3+c4:8 e3+a3+c4:8 d3+f3+a3:8 d3+f3+bb3:8 d3+g3+bb3:8 c#3+e3+a3:8",
    .bassRoots = "d2:8 bb1:8 c2:8 a1:8 d2:8 bb1:8 g1:8 a1:8",
    .bassBar = "R:1 R:1 O:1 R:1 R:1 O:1 R:1 F:1",
    .melody = "d5:1 -:1 a4:1 d5:1 f5:2 e5:1 d5:1 "
              "f5:2 g5:1 f5:1 d5:2 bb4:2 "
              "e5:1 -:1 c5:1 e5:1 g5:2 f5:1 e5:1 "
              "e5:3 c5:1 a4:4 "
              "d5:1 -:1 a4:1 d5:1 f5:2 a5:2 "
              "bb5:2 a5:1 g5:1 f5:2 d5:2 "
              "g5:2 f5:1 d5:1 bb4:2 d5:2 "
              "e5:2 c#5:2 a4:2 -:2",
    .padCutoff = 1400.0f,
    .bassLevel = 0.5f,
    .padLevel = 0.075f,
    .leadLevel = 0.16f};

const Song kBossSong{
    .name = kBossMusic,
    .bpm = 110.0f,
    .lead = Lead::square,
    .pad = "e3+g3+b3:8 f3+a3+c4:8 e3+g3+b3:8 d3+f#3+a3:8 e3+g3+b3:8 f3+a3+c4:8 e3+g3+c4:8 d#3+f#3+b3:8",
    .bassRoots = "e2:8 f2:8 e2:8 d2:8 e2:8 f2:8 c2:8 b1:8",
    .bassBar = "R:.5 R:.5 O:.5 R:.5 R:.5 R:.5 O:.5 R:.5 R:.5 R:.5 O:.5 R:.5 F:.5 R:.5 O:.5 F:.5",
    .melody = "e5:2 f5:1 e5:1 d#5:2 e5:2 "
              "f5:2 a5:2 g5:1 f5:1 e5:2 "
              "b4:2 e5:2 g5:2 f#5:1 e5:1 "
              "f#5:3 e5:1 d5:4 "
              "e5:2 f5:1 e5:1 d#5:2 e5:2 "
              "a5:2 c6:2 b5:1 a5:1 f5:2 "
              "g5:2 e5:2 c5:2 e5:2 "
              "d#5:2 f#5:2 b5:2 a5:1 f#5:1",
    .padCutoff = 900.0f,
    .bassLevel = 0.5f,
    .padLevel = 0.085f,
    .leadLevel = 0.15f};

// --- the score ---

struct Event {
    float start = 0.0f;  // in eighths from the loop's start
    float length = 0.0f; // in eighths
    std::array<int, kMaxChord> notes{};
    std::size_t count = 0; // 0 for a rest
};

// "c#4" to a MIDI note (C4 = 60); -1 when it is not a note.
int parseNote(std::string_view text) {
    constexpr std::array<int, 7> kSemitones = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (text.size() < 2 || text[0] < 'a' || text[0] > 'g')
        return -1;
    int semitone = kSemitones[static_cast<std::size_t>(text[0] - 'a')];
    std::size_t i = 1;
    if (text[i] == '#')
        ++semitone, ++i;
    else if (text[i] == 'b' && i + 1 < text.size())
        --semitone, ++i;
    int octave = 0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), octave);
    if (ec != std::errc() || end != text.data() + text.size())
        return -1;
    return 12 * (octave + 1) + semitone;
}

// Calls `use` with each space-separated token of `line`.
template <class F> void forEachToken(std::string_view line, F&& use) {
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t next = std::min(line.find(' ', pos), line.size());
        if (next > pos)
            use(line.substr(pos, next - pos));
        pos = next + 1;
    }
}

// The length after the colon of "e5:2", in eighths; 0 when there is none.
float tokenLength(std::string_view token) {
    const std::size_t colon = token.find(':');
    return colon == std::string_view::npos
               ? 0.0f
               : std::strtof(std::string(token.substr(colon + 1)).c_str(), nullptr);
}

// Parses a note line; a token it cannot read is logged and left out.
std::vector<Event> parseLine(std::string_view song, std::string_view line) {
    std::vector<Event> events;
    float at = 0.0f;
    forEachToken(line, [&](std::string_view token) {
        Event e{.start = at, .length = tokenLength(token)};
        std::string_view notes = token.substr(0, token.find(':'));
        bool ok = e.length > 0.0f;
        while (ok && notes != "-" && !notes.empty()) {
            const std::size_t plus = std::min(notes.find('+'), notes.size());
            const int midi = parseNote(notes.substr(0, plus));
            ok = midi >= 0 && e.count < kMaxChord;
            if (ok)
                e.notes[e.count++] = midi;
            notes = plus < notes.size() ? notes.substr(plus + 1) : std::string_view();
        }
        if (!ok) {
            platform::log::error("music \"{}\": cannot read \"{}\"", song, token);
            return;
        }
        events.push_back(e);
        at += e.length;
    });
    if (std::fabs(at - kBars * kEighthsPerBar) > 1e-3f)
        platform::log::error("music \"{}\": a line lasts {} eighths instead of {}", song, at,
                             kBars * kEighthsPerBar);
    return events;
}

// The bass line: the bar pattern played on each bar's root.
std::vector<Event> bassLine(const Song& song) {
    std::vector<Event> line;
    for (const Event& bar : parseLine(song.name, song.bassRoots)) {
        float at = bar.start;
        forEachToken(song.bassBar, [&](std::string_view token) {
            const float length = tokenLength(token);
            const int offset = token[0] == 'O' ? 12 : token[0] == 'F' ? 7 : 0;
            if (token[0] != '-')
                line.push_back({.start = at, .length = length, .notes = {bar.notes[0] + offset}, .count = 1});
            at += length;
        });
    }
    return line;
}

// --- the instruments, each adding one note into a stereo (interleaved) bus ---

using Stereo = std::vector<float>;

struct Clock {
    double secondsPerEighth;
    std::size_t frame(float eighths) const {
        return static_cast<std::size_t>(std::llround(eighths * secondsPerEighth * kSampleRate));
    }
    float seconds(float eighths) const { return static_cast<float>(eighths * secondsPerEighth); }
};

void bassNote(Stereo& bus, std::size_t from, float gate, float hz, float level) {
    Oscillator saw(Wave::saw);
    Oscillator sub(Wave::sine);
    const Adsr shape{.attack = 0.004f, .decay = 0.25f, .sustain = 0.6f, .release = 0.07f};
    Envelope amp(shape, gate);
    Decay pluck(0.35f);
    Biquad low;
    const std::size_t frames = frameAt(Envelope::length(shape, gate));
    for (std::size_t k = 0; k < frames && (from + k) * 2 + 1 < bus.size(); ++k) {
        if (k % 32 == 0) {
            low.setLowPass(180.0f + 1100.0f * pluck.next(), 1.1f);
        } else {
            pluck.next();
        }
        const float y = level * amp.next() * low.process(0.55f * saw.next(hz) + 0.6f * sub.next(hz));
        bus[(from + k) * 2] += y;
        bus[(from + k) * 2 + 1] += y;
    }
}

void padNote(Stereo& bus, std::size_t from, float gate, float hz, float level, Noise& phases) {
    // Two saws a few cents apart, one to each side: the width of the pad.
    Oscillator left(Wave::saw, phases.uniform(0.0f, 1.0f));
    Oscillator right(Wave::saw, phases.uniform(0.0f, 1.0f));
    const Adsr shape{.attack = 0.4f, .decay = 0.8f, .sustain = 0.8f, .release = 0.9f};
    Envelope amp(shape, gate);
    const std::size_t frames = frameAt(Envelope::length(shape, gate));
    for (std::size_t k = 0; k < frames && (from + k) * 2 + 1 < bus.size(); ++k) {
        const float e = level * amp.next();
        const float l = left.next(hz * 0.9965f);
        const float r = right.next(hz * 1.0035f);
        bus[(from + k) * 2] += e * (l + 0.5f * r);
        bus[(from + k) * 2 + 1] += e * (r + 0.5f * l);
    }
}

void leadNote(Stereo& bus, std::size_t from, float gate, float hz, float level, Lead lead) {
    const bool bell = lead == Lead::bell;
    Oscillator main(bell ? Wave::sine : Wave::square, 0.0f, 0.35f);
    Oscillator colour(bell ? Wave::sine : Wave::saw);
    Oscillator vibrato(Wave::sine);
    const Adsr shape = bell ? Adsr{.attack = 0.002f, .decay = 1.2f, .sustain = 0.0f, .release = 0.4f}
                            : Adsr{.attack = 0.01f, .decay = 0.2f, .sustain = 0.7f, .release = 0.12f};
    Envelope amp(shape, gate);
    const std::size_t frames = frameAt(Envelope::length(shape, gate));
    const float colourRatio = bell ? 3.0f : 1.0f;
    const float colourLevel = bell ? 0.2f : 0.3f;
    for (std::size_t k = 0; k < frames && (from + k) * 2 + 1 < bus.size(); ++k) {
        // Vibrato fades in after the note has spoken, as a player's would.
        const float t = static_cast<float>(k) / kSampleRate;
        const float depth = bell ? 0.0f : 0.005f * std::clamp((t - 0.15f) / 0.2f, 0.0f, 1.0f);
        const float f = hz * (1.0f + depth * vibrato.next(5.5f));
        const float y = level * amp.next() * (main.next(f) + colourLevel * colour.next(f * colourRatio));
        bus[(from + k) * 2] += y;
        bus[(from + k) * 2 + 1] += y;
    }
}

// --- the mix ---

struct Mix {
    Stereo dry;
    std::vector<float> reverbSend; // mono
};

// Mixes a part into the song through its low-pass (0: none) and its echo and reverb sends, and
// clears the part's bus for the next one.
void addPart(Mix& mix, Stereo& part, float cutoff, float reverbSend, float echoSend, const Clock& clock) {
    Biquad lowL = Biquad::lowPass(cutoff);
    Biquad lowR = Biquad::lowPass(cutoff);
    const bool filtered = cutoff > 0.0f;
    // Echoes a dotted eighth and a quarter later, one per side.
    Echo echoL(clock.seconds(1.5f), 0.3f);
    Echo echoR(clock.seconds(2.0f), 0.3f);
    for (std::size_t f = 0; f < mix.reverbSend.size(); ++f) {
        float l = filtered ? lowL.process(part[f * 2]) : part[f * 2];
        float r = filtered ? lowR.process(part[f * 2 + 1]) : part[f * 2 + 1];
        if (echoSend > 0.0f) {
            const float mono = 0.5f * (l + r);
            l += echoSend * echoL.process(mono);
            r += echoSend * echoR.process(mono);
        }
        mix.dry[f * 2] += l;
        mix.dry[f * 2 + 1] += r;
        mix.reverbSend[f] += reverbSend * 0.5f * (l + r);
    }
    std::fill(part.begin(), part.end(), 0.0f);
}

platform::AudioClip renderSong(const Song& song) {
    const Clock clock{60.0 / song.bpm / 2.0};
    const float loopEighths = kBars * kEighthsPerBar;
    const std::size_t loopFrames = clock.frame(loopEighths);
    const std::size_t frames = loopFrames + frameAt(kTailSeconds);
    Mix mix{Stereo(frames * 2, 0.0f), std::vector<float>(frames, 0.0f)};
    Stereo part(frames * 2, 0.0f);

    for (const Event& e : bassLine(song))
        bassNote(part, clock.frame(e.start), clock.seconds(e.length) * 0.85f, midiHz(e.notes[0]),
                 song.bassLevel);
    addPart(mix, part, 0.0f, 0.05f, 0.0f, clock); // the bass filters itself, note by note

    Noise phases(7);
    for (const Event& e : parseLine(song.name, song.pad))
        for (std::size_t n = 0; n < e.count; ++n)
            padNote(part, clock.frame(e.start), clock.seconds(e.length), midiHz(e.notes[n]), song.padLevel,
                    phases);
    addPart(mix, part, song.padCutoff, 0.5f, 0.0f, clock);

    for (const Event& e : parseLine(song.name, song.melody))
        if (e.count > 0)
            leadNote(part, clock.frame(e.start), clock.seconds(e.length) * 0.9f, midiHz(e.notes[0]),
                     song.leadLevel, song.lead);
    addPart(mix, part, song.lead == Lead::bell ? 6000.0f : 3500.0f, 0.35f, 0.25f, clock);

    Reverb room(0.7f, 0.5f);
    Biquad rumbleL = Biquad::highPass(25.0f);
    Biquad rumbleR = Biquad::highPass(25.0f);
    for (std::size_t f = 0; f < frames; ++f) {
        float l = 0.0f;
        float r = 0.0f;
        room.process(mix.reverbSend[f], l, r);
        mix.dry[f * 2] = rumbleL.process(mix.dry[f * 2] + 0.6f * l);
        mix.dry[f * 2 + 1] = rumbleR.process(mix.dry[f * 2 + 1] + 0.6f * r);
    }

    foldLoop(mix.dry, 2, loopFrames);
    masterLoop(mix.dry, 2, kMusicLoudnessDb, kCeilingDb);
    return platform::AudioClip::fromFloat(std::string(song.name), kSampleRate, 2, mix.dry);
}
} // namespace

std::vector<NamedRecipe> musicRecipes() {
    std::vector<NamedRecipe> out;
    for (const Song* song : {&kMenuSong, &kLevelSong, &kBossSong})
        out.push_back({song->name, [song] { return renderSong(*song); }});
    return out;
}

void addMusicRecipes(std::vector<Recipe>& out) {
    for (NamedRecipe& r : musicRecipes())
        out.push_back(std::move(r.make));
}

} // namespace game::sound
