// The synthesized sounds as a player would meet them: every clip the game names exists, none
// clips, the effects sit at one loudness with the music 8 dB under, and the loops have no seam.
// Set NIGHTGUARD_AUDIO_DUMP to a folder to keep every clip there as a WAVE file to listen to.
#include "game/content/sound/SoundRecipes.h"

#include "game/content/sound/SoundKit.h"
#include "platform/audio/Wav.h"
#include "platform/audio/synth/Mastering.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using platform::AudioClip;
namespace sound = game::sound;
namespace synth = platform::synth;

namespace {
// The channels stay interleaved, so callers pass the channel count along or index by it
// themselves. 32767 becomes exactly 1.0, while -32768 lands a hair below -1.
std::vector<float> toFloat(const AudioClip& clip) {
    std::vector<float> out;
    out.reserve(clip.samples().size());
    for (std::int16_t s : clip.samples())
        out.push_back(static_cast<float>(s) / 32767.0f);
    return out;
}

bool isMusic(const AudioClip& clip) {
    return clip.name().starts_with("music/");
}
// Matches whole names, not a prefix. A gun clip missing from this list is still tested, but only
// against the wide range for other effects, not the 0.3 dB either way that shots must keep.
bool isShot(const AudioClip& clip) {
    for (std::string_view gun : {"gun/barreta", "gun/uzi", "gun/shotgun", "gun/pindadS22", "gun/mp45",
                                 "gun/mp4a", "gun/ak47", "gun/laser", "gun/bazooka"})
        if (clip.name() == gun)
            return true;
    return false;
}

// Built once for the suite: synthesis is the slow part.
class SoundRecipes : public testing::Test {
  protected:
    // The capture is cleared first and copied right after the build, so s_log holds just what
    // synthesis logged and no lines left by earlier tests.
    static void SetUpTestSuite() {
        platform::Log::startCapture();
        platform::Log::clearCapture();
        s_clips = new std::vector<AudioClip>(sound::buildAll());
        s_log = new std::vector<std::string>(platform::Log::captured());
        platform::Log::stopCapture();
        // The map keeps addresses of elements inside s_clips, so that vector must not grow or be
        // replaced afterwards. If two clips shared a name the later one would win here, which is
        // why the first test counts names over the vector instead.
        for (const AudioClip& c : *s_clips)
            (*s_byName())[c.name()] = &c;
    }
    // The map outlives the suite as a function static, so it is emptied here rather than left
    // pointing into the deleted clips.
    static void TearDownTestSuite() {
        delete s_clips;
        delete s_log;
        s_byName()->clear();
    }
    static const std::vector<AudioClip>& clips() { return *s_clips; }
    // Gives null for an unknown name. Only the first test checks for that; the others dereference
    // the result at once and rely on the name tables matching the clips.
    static const AudioClip* find(std::string_view name) {
        const auto it = s_byName()->find(std::string(name));
        return it == s_byName()->end() ? nullptr : it->second;
    }

    static std::map<std::string, const AudioClip*>* s_byName() {
        static std::map<std::string, const AudioClip*> m;
        return &m;
    }
    // GoogleTest makes a new fixture object for each test, so what they share has to be static.
    // The suite owns both vectors, from its set-up to its tear-down.
    static inline std::vector<AudioClip>* s_clips = nullptr;
    static inline std::vector<std::string>* s_log = nullptr;
};
} // namespace

// The names come from the game's own tables. A count of one for each name and equal totals at the
// end together rule out a missing clip, a doubled one, and a clip that no table mentions.
TEST_F(SoundRecipes, EveryClipTheGameNamesIsBuiltOnceWithSound) {
    std::vector<std::string_view> names;
    for (const sound::EffectClip& effect : sound::kEffectClips)
        names.push_back(effect.clip);
    names.insert(names.end(), sound::kBloodHits.begin(), sound::kBloodHits.end());
    names.insert(names.end(), sound::kMusic.begin(), sound::kMusic.end());
    names.push_back(sound::kBazooka);
    for (std::string_view ability : {sound::kThrow, sound::kMineArm, sound::kShieldUp})
        names.push_back(ability);
    for (std::string_view name : names) {
        const auto count = std::count_if(clips().begin(), clips().end(),
                                         [&](const AudioClip& c) { return c.name() == name; });
        EXPECT_EQ(count, 1) << name;
        const AudioClip* clip = find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->sampleRate(), 44100) << name;
        // -20 dB is a tenth of full scale, so a silent or nearly silent clip fails here.
        EXPECT_GT(clip->peakDb(), -20.0f) << name;
    }
    EXPECT_EQ(clips().size(), names.size());
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(s_log->empty()) << s_log->front(); // no score line failed to read
}

TEST_F(SoundRecipes, NoClipPeaksAboveMinusOneDecibelOfFullScale) {
    // -1 dB is about 0.89 of full scale, or a sample value near 29200.
    for (const AudioClip& c : clips())
        EXPECT_LE(c.peakDb(), -1.0f) << c.name();
}

TEST_F(SoundRecipes, EveryShotIsAsLoudAsTheOthersAndNoEffectIsLouder) {
    for (const AudioClip& c : clips()) {
        if (isMusic(c))
            continue;
        const float loudness = synth::loudnessDb(toFloat(c), c.channels());
        if (isShot(c)) {
            EXPECT_NEAR(loudness, sound::kEffectLoudnessDb, 0.3f) << c.name();
        } else {
            // The range for other effects is lopsided: hardly above the shots, but down to 8 dB
            // below them, which is the level the music is set to.
            EXPECT_LE(loudness, sound::kEffectLoudnessDb + 0.3f) << c.name();
            EXPECT_GE(loudness, sound::kEffectLoudnessDb - 8.0f) << c.name(); // still heard over the music
        }
    }
}

TEST_F(SoundRecipes, TheMusicSitsEightDecibelsUnderTheEffectsInStereo) {
    for (std::string_view name : sound::kMusic) {
        const AudioClip& c = *find(name);
        EXPECT_EQ(c.channels(), 2) << name;
        EXPECT_NEAR(synth::integratedLoudnessDb(toFloat(c), 2), sound::kEffectLoudnessDb - 8.0f, 0.3f)
            << name;
    }
}

TEST_F(SoundRecipes, TheMusicLoopsWithoutAClick) {
    // Played end to start, the wave must step and bend no more across the seam than between
    // neighbours inside the loop (the 99th percentile); a click is a step or a kink far beyond.
    auto percentile99 = [](std::vector<float> v) {
        // With 1000 values this picks index 990, leaving nine places above it. The vector is taken
        // by value because nth_element reorders it, and it must not be empty.
        const auto at = v.begin() + static_cast<std::ptrdiff_t>(v.size() * 99 / 100);
        std::nth_element(v.begin(), at, v.end());
        return *at;
    };
    for (std::string_view name : sound::kMusic) {
        const AudioClip& c = *find(name);
        const std::vector<float> s = toFloat(c);
        const std::size_t n = c.frames();
        for (std::size_t ch = 0; ch < 2; ++ch) {
            // Frame n wraps to frame 0, so x(n) - x(n - 1) is the step from the last frame to the
            // first. The factor 2 relies on the music being stereo.
            auto x = [&](std::size_t f) { return s[(f % n) * 2 + ch]; }; // the loop played twice
            std::vector<float> steps, bends;
            // Stops at n - 2 so that x(f + 1) does not wrap and the seam stays out of the values
            // it is measured against.
            for (std::size_t f = 1; f + 1 < n; ++f) {
                steps.push_back(std::fabs(x(f) - x(f - 1)));
                // The second difference ignores slope and shows only a change of slope: 1, 2, 3
                // gives 0, while 1, 2, 1 gives 2.
                bends.push_back(std::fabs(x(f + 1) - 2.0f * x(f) + x(f - 1)));
            }
            const float seamStep = std::fabs(x(n) - x(n - 1));
            // Two groups of three frames span the seam, one with two frames before it and one with
            // two after. The worse one counts.
            const float seamBend = std::max(std::fabs(x(n) - 2.0f * x(n - 1) + x(n - 2)),
                                            std::fabs(x(n + 1) - 2.0f * x(n) + x(n - 1)));
            EXPECT_LE(seamStep, percentile99(steps)) << name << " side " << ch;
            EXPECT_LE(seamBend, percentile99(bends)) << name << " side " << ch;
        }
    }
}

TEST_F(SoundRecipes, EveryEffectEndsInSilence) {
    for (const AudioClip& c : clips()) {
        if (isMusic(c))
            continue;
        // Exactly zero, because stopping on any other value would be a step down to silence, heard
        // as a click.
        EXPECT_EQ(c.samples().back(), 0) << c.name();
    }
}

// Clips are compared by index, so their order has to repeat too. Any randomness in a recipe must
// therefore start from the same state in each build.
TEST_F(SoundRecipes, EveryBuildGivesTheSameSamples) {
    const std::vector<AudioClip> again = sound::buildAll();
    ASSERT_EQ(again.size(), clips().size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].name(), clips()[i].name());
        EXPECT_TRUE(std::equal(again[i].samples().begin(), again[i].samples().end(),
                               clips()[i].samples().begin(), clips()[i].samples().end()))
            << again[i].name();
    }
}

TEST_F(SoundRecipes, TheBloodHitsAreFourDifferentSounds) {
    // Starting b at a + 1 compares each pair once and no clip with itself; four clips make six
    // pairs. Clips of different length count as different.
    for (std::size_t a = 0; a < sound::kBloodHits.size(); ++a)
        for (std::size_t b = a + 1; b < sound::kBloodHits.size(); ++b) {
            const AudioClip& x = *find(sound::kBloodHits[a]);
            const AudioClip& y = *find(sound::kBloodHits[b]);
            EXPECT_FALSE(
                std::equal(x.samples().begin(), x.samples().end(), y.samples().begin(), y.samples().end()))
                << x.name() << " " << y.name();
        }
}

TEST_F(SoundRecipes, EveryClipIsAWaveFileSdlCanRead) {
    const char* dump = std::getenv("NIGHTGUARD_AUDIO_DUMP");
    const std::filesystem::path dir =
        dump ? std::filesystem::path(dump) : std::filesystem::temp_directory_path() / "nightguard-audio-test";
    for (const AudioClip& c : clips()) {
        std::string file = c.name();
        // The slash in a clip name would otherwise mean a subfolder: gun/uzi is written as
        // gun-uzi.wav.
        std::replace(file.begin(), file.end(), '/', '-');
        const std::filesystem::path path = dir / (file + ".wav");
        ASSERT_TRUE(platform::writeWav(c, path)) << path;
        SDL_AudioSpec wavFormat{};
        Uint8* data = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length), nullptr) << SDL_GetError();
        EXPECT_EQ(wavFormat.channels, c.channels()) << c.name();
        // SDL gives the length in bytes and a sample takes two, so 100 stereo frames are 200
        // samples and 400 bytes.
        EXPECT_EQ(length, c.samples().size() * 2) << c.name();
        SDL_FreeWAV(data);
    }
    // Only the temporary folder is removed; one named by the variable keeps its files.
    if (!dump)
        std::filesystem::remove_all(dir);
}
