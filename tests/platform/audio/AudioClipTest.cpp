/*
 * Checks sound clips, their WAV encoding, and the named collection that hands clips out by
 * reference. A clip can be added finished, or as a pending slot whose sound is made elsewhere and
 * moved in later by collectReady() or waitForPending(). With a sound service running, the worker
 * also converts the sound for that service's backend, so collecting it is cheap. The collection is
 * shared by the whole program, which is why the fixture empties it around each test.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/Wav.h"
#include "platform/core/Log.h"
#include "tests/support/TestAccess.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

using platform::AudioClip;
using platform::AudioClips;

TEST(AudioClip, FloatSamplesAreRoundedAndClippedSymmetrically) {
    // Samples are scaled by 32767 and rounded: 0.5 gives 16383.5, hence 16384, and 0.8 / 32767
    // becomes 1, where cutting off would give 0. Values beyond full scale are clipped to 32767 or
    // -32767, so -32768 is not produced.
    const std::vector<float> in = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, 0.8f / 32767.0f};
    const AudioClip clip = AudioClip::fromFloat("t", 44100, 1, in);
    const std::vector<std::int16_t> expected = {0, 16384, -16384, 32767, -32767, 32767, -32767, 1};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), clip.samples().begin(), clip.samples().end()));
    EXPECT_FLOAT_EQ(clip.peakDb(), 0.0f);
    // Half of full scale is 20 * log10(0.5), about -6.02 dB. A clip without samples reports the
    // floor of -120 instead of the logarithm of zero.
    EXPECT_NEAR(AudioClip::fromFloat("h", 44100, 1, std::vector<float>{0.5f}).peakDb(), -6.02f, 0.01f);
    EXPECT_EQ(AudioClip().peakDb(), -120.0f);
}

TEST(AudioClip, LengthCountsFramesNotSamples) {
    // 88201 samples make 44100 whole stereo frames. The odd one is dropped, so the stored samples
    // can be walked in left and right pairs without running past the end.
    const AudioClip stereo("s", 44100, 2, std::vector<std::int16_t>(44100 * 2 + 1, 0)); // a stray half frame
    EXPECT_EQ(stereo.frames(), 44100u);
    EXPECT_EQ(stereo.samples().size(), 88200u);
    EXPECT_FLOAT_EQ(stereo.length(), 1.0f);
}

TEST(AudioClip, MovingKeepsTheIdentityWithTheSound) {
    AudioClip a("a", 44100, 1, std::vector<std::int16_t>(10, 5));
    const std::uint32_t id = a.id();
    EXPECT_NE(id, 0u);
    // The id goes with the samples, and the source is left empty with id 0, so two clips do not
    // claim the same identity. Code that remembers a clip by its id keeps finding the right sound
    // after a move.
    AudioClip b(std::move(a));
    EXPECT_EQ(b.id(), id);
    EXPECT_EQ(b.frames(), 10u);
    EXPECT_EQ(a.id(), 0u); // NOLINT: reading the moved-from clip is the point
    EXPECT_TRUE(a.empty());
    EXPECT_NE(AudioClip("c", 44100, 1, {}).id(), id);
}

TEST(Wav, SdlReadsBackExactlyWhatWasWritten) {
    struct Case {
        int channels;
        int rate;
    };
    for (const Case c : {Case{1, 44100}, Case{2, 44100}, Case{1, 22050}}) {
        std::vector<std::int16_t> pcm;
        // Produces a spread of values in -32767 to 32767: i = 0 gives -32767, i = 1 gives -24848.
        // Swapped bytes or channels would therefore show in the comparison. The product stays
        // below 16 million, well within an int.
        for (int i = 0; i < 999 * c.channels; ++i)
            pcm.push_back(static_cast<std::int16_t>((i * 7919) % 65535 - 32767));
        const AudioClip clip("w", c.rate, c.channels, pcm);
        const std::vector<std::uint8_t> bytes = platform::encodeWav(clip);

        SDL_AudioSpec wavFormat{};
        Uint8* data = nullptr;
        Uint32 length = 0;
        // The 1 makes SDL close the memory stream itself, even on failure. The stream reads from
        // `bytes` without copying, so that vector has to outlive the call. The decoded buffer
        // belongs to SDL and goes back through SDL_FreeWAV.
        ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                                 &wavFormat, &data, &length),
                  nullptr)
            << SDL_GetError();
        EXPECT_EQ(wavFormat.freq, c.rate);
        EXPECT_EQ(wavFormat.channels, c.channels);
        EXPECT_EQ(wavFormat.format, AUDIO_S16LSB);
        // The length is in bytes, two per sample. It is asserted before the memcpy because `back`
        // is sized from `pcm`, and a longer result would overrun it.
        ASSERT_EQ(length, pcm.size() * 2);
        std::vector<std::int16_t> back(pcm.size());
        std::memcpy(back.data(), data, length); // the test machine is little-endian, as WAVE is
        SDL_FreeWAV(data);
        EXPECT_EQ(back, pcm);
    }
}

TEST(Wav, WritingToAFolderThatCannotExistFailsWithALogLine) {
    // /proc accepts no new folders, not even from root, so the write fails whatever rights the
    // tests run with.
    platform::Log::startCapture();
    const AudioClip clip("x", 44100, 1, std::vector<std::int16_t>(4, 1));
    EXPECT_FALSE(platform::writeWav(clip, "/proc/nightguard-cannot-write/x.wav"));
    EXPECT_TRUE(platform::Log::capturedContains("not saved"));
    platform::Log::stopCapture();
}

class AudioClipsTest : public testing::Test {
  protected:
    void SetUp() override {
        // Clips left over from another test would make add() refuse a name that is used again
        // here, so the collection is emptied both before and after.
        platform::TestAccess::clearClips();
        platform::Log::startCapture();
    }
    void TearDown() override {
        platform::Log::stopCapture();
        platform::TestAccess::clearClips();
    }
};

TEST_F(AudioClipsTest, ClipsAreFoundByNameAndStayWhereTheyAre) {
    // Callers keep references to clips, so adding more must not move the earlier ones, as a
    // growing vector of clips would. The hundred additions give such a move its chance, and all()
    // still lists the first clip first.
    const AudioClip& first = AudioClips::add(AudioClip("gun/uzi", 44100, 1, std::vector<std::int16_t>(8, 1)));
    for (int i = 0; i < 100; ++i)
        AudioClips::add(AudioClip("more/" + std::to_string(i), 44100, 1, std::vector<std::int16_t>(8, 2)));
    EXPECT_EQ(&AudioClips::get("gun/uzi"), &first);
    EXPECT_EQ(first.frames(), 8u);
    EXPECT_TRUE(AudioClips::has("more/99"));
    EXPECT_EQ(AudioClips::all().size(), 101u);
    EXPECT_EQ(AudioClips::all().front(), &first);
}

TEST_F(AudioClipsTest, ASecondClipOfTheSameNameIsRefusedAndTheFirstKept) {
    const AudioClip& first = AudioClips::add(AudioClip("fx/coin", 44100, 1, std::vector<std::int16_t>(8, 1)));
    // The second clip is deliberately of a different length, so the 8 frames read back prove which
    // one was kept. add() returns the kept clip, so the caller holds a usable reference either
    // way.
    const AudioClip& again = AudioClips::add(AudioClip("fx/coin", 44100, 1, std::vector<std::int16_t>(3, 9)));
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(AudioClips::get("fx/coin").frames(), 8u);
    EXPECT_TRUE(platform::Log::capturedContains("already exists"));
}

TEST_F(AudioClipsTest, AnUnknownNameIsLoggedOnceAndPlaysAsSilence) {
    // get() answers an unknown name with an empty clip that can be played harmlessly, while find()
    // answers with nullptr for callers that need to know. Two lookups must leave a single log
    // line, or a sound requested repeatedly would flood the log.
    const AudioClip& missing = AudioClips::get("fx/nothing");
    AudioClips::get("fx/nothing");
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(AudioClips::find("fx/nothing"), nullptr);
    const auto lines = platform::Log::captured();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("fx/nothing") != std::string::npos; }),
              1);
}

TEST_F(AudioClipsTest, APendingClipIsSilentUntilCollectedThenFilledInWhereItIs) {
    std::promise<AudioClip> made;
    // The caller gets the final address at once. The promise stands in for the worker, so the test
    // decides when the sound exists.
    const AudioClip& slot = AudioClips::addPending("music/menu", made.get_future());
    EXPECT_EQ(&AudioClips::get("music/menu"), &slot);
    EXPECT_TRUE(slot.empty());
    EXPECT_TRUE(AudioClips::isPending(slot));
    // Returns how many clips were filled in, and does not wait for those still being made.
    EXPECT_EQ(AudioClips::collectReady(), 0); // not made yet

    made.set_value(AudioClip("music/menu", 22050, 2, std::vector<std::int16_t>(20, 7)));
    EXPECT_TRUE(slot.empty()) << "only collectReady, on the game thread, fills it in";
    EXPECT_EQ(AudioClips::collectReady(), 1);
    EXPECT_FALSE(AudioClips::isPending(slot));
    EXPECT_EQ(&AudioClips::get("music/menu"), &slot);
    // 20 samples over two channels are 10 frames.
    EXPECT_EQ(slot.frames(), 10u);
    EXPECT_EQ(slot.sampleRate(), 22050);
    EXPECT_NE(slot.id(), 0u);
    EXPECT_EQ(AudioClips::collectReady(), 0);
}

TEST_F(AudioClipsTest, APendingClipThatFailsOrIsMisnamedStaysSilentAndIsLogged) {
    std::promise<AudioClip> failing;
    std::promise<AudioClip> misnamed;
    const AudioClip& a = AudioClips::addPending("music/level", failing.get_future());
    const AudioClip& b = AudioClips::addPending("music/boss", misnamed.get_future());
    // The exception is stored in the future and surfaces when the slot is collected, where it has
    // to become a log line instead of reaching the game.
    failing.set_exception(std::make_exception_ptr(std::runtime_error("out of memory")));
    misnamed.set_value(AudioClip("music/other", 44100, 1, std::vector<std::int16_t>(8, 1)));
    AudioClips::waitForPending();
    for (const AudioClip* clip : {&a, &b}) {
        // Failure also ends the pending state; otherwise a caller waiting for the slot would wait
        // forever. The misnamed sound is filed under neither name.
        EXPECT_TRUE(clip->empty());
        EXPECT_FALSE(AudioClips::isPending(*clip));
    }
    EXPECT_TRUE(platform::Log::capturedContains("out of memory"));
    EXPECT_TRUE(platform::Log::capturedContains("is called \"music/other\""));
    EXPECT_EQ(AudioClips::find("music/other"), nullptr);
}

namespace {
/// A song made by a worker: it waits for `go` so the test decides when it arrives.
std::function<AudioClip()> songAfter(std::shared_future<void> go, std::string name) {
    // The recipe is held in a std::function, which must be copyable; a shared_future can be
    // captured by copy where a plain future could not. The wait blocks the thread that runs the
    // recipe, so `go` has to be set before anything waits for the clip.
    return [go, name = std::move(name)] {
        go.wait();
        return AudioClip(name, 44100, 2, std::vector<std::int16_t>(400, 3));
    };
}
} // namespace

TEST_F(AudioClipsTest, AClipMadeByAWorkerArrivesConvertedSoTheGameThreadOnlyMovesItIn) {
    // The service has to exist before addPending(), since the sound is converted for the backend
    // that is current then.
    platform::Audio audio(platform::AudioOptions{.silent = true});
    std::promise<void> go;
    const AudioClip& slot =
        AudioClips::addPending("music/level", songAfter(go.get_future().share(), "music/level"));
    EXPECT_TRUE(AudioClips::isPending(slot));
    EXPECT_EQ(AudioClips::collectReady(), 0);
    EXPECT_TRUE(slot.empty());

    go.set_value();
    AudioClips::waitForPending();
    EXPECT_FALSE(AudioClips::isPending(slot));
    EXPECT_EQ(slot.frames(), 200u);
    const platform::SilentAudioBackend& backend = *audio.silent();
    EXPECT_EQ(backend.adoptedCount(), 1u) << "converted before it reached the game thread";
    // One preparation in total, made by the worker and adopted on collection; a second would mean
    // the game thread did the work again.
    EXPECT_EQ(backend.preparedCount(), 1u);
    EXPECT_NE(backend.lastConvertedOn(), std::this_thread::get_id());
    // A default thread id stands for no thread, so this rules out passing merely because nothing
    // was converted.
    EXPECT_NE(backend.lastConvertedOn(), std::thread::id());
}

TEST_F(AudioClipsTest, AClipConvertedForAnotherBackendIsPreparedAgainByTheOneThatCollectsIt) {
    platform::Audio first(platform::AudioOptions{.silent = true});
    std::promise<void> go;
    const AudioClip& slot =
        AudioClips::addPending("music/boss", songAfter(go.get_future().share(), "music/boss"));
    {
        platform::Audio second(platform::AudioOptions{.silent = true}); // now the current one
        // Taken before the song is released, so the + 1 below counts just the preparation made on
        // collection. Data converted for the first backend is of no use to the second, which
        // starts again from the samples.
        const std::size_t preparedBefore = second.silent()->preparedCount();
        go.set_value();
        AudioClips::waitForPending();
        EXPECT_EQ(slot.frames(), 200u);
        EXPECT_EQ(second.silent()->adoptedCount(), 0u);
        EXPECT_EQ(second.silent()->preparedCount(), preparedBefore + 1);
    }
    EXPECT_EQ(first.silent()->adoptedCount(), 0u);
}

TEST_F(AudioClipsTest, ASoundServiceGoingAwayWaitsForTheClipsBeingConvertedForIt) {
    std::promise<void> go;
    const AudioClip* slot = nullptr;
    std::thread release;
    {
        // Destroying the service blocks until the song is made and also collects it, which is why
        // the slot is filled right after the block. The slot itself belongs to the collection, so
        // the pointer stays valid.
        platform::Audio audio(platform::AudioOptions{.silent = true});
        slot = &AudioClips::addPending("music/menu", songAfter(go.get_future().share(), "music/menu"));
        // The release must come from another thread, because this one is stuck in the destructor
        // until `go` is set. The delay makes it likely that the destructor is already waiting by
        // then. The thread borrows `go`, so it is joined before the promise goes out of scope.
        release = std::thread([&go] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            go.set_value();
        });
    } // waits for the song, so its conversion never outlives the backend
    release.join();
    EXPECT_FALSE(AudioClips::isPending(*slot));
    EXPECT_EQ(slot->frames(), 200u);
}

TEST_F(AudioClipsTest, AWorkerWhoseRecipeThrowsOrIsRefusedLeavesSilence) {
    platform::Audio audio(platform::AudioOptions{.silent = true});
    const AudioClip& failing = AudioClips::addPending(
        "music/level", []() -> AudioClip { throw std::runtime_error("synthesis failed"); });
    bool ranTwice = false;
    // The name is already taken by the first recipe, even though that one fails, so this recipe
    // must not start. The flag is read after waitForPending(), when no worker could still be about
    // to set it.
    const AudioClip& again = AudioClips::addPending("music/level", [&ranTwice] {
        ranTwice = true;
        return AudioClip("music/level", 44100, 1, std::vector<std::int16_t>(8, 1));
    });
    EXPECT_EQ(&again, &failing);
    AudioClips::waitForPending();
    EXPECT_TRUE(failing.empty());
    EXPECT_FALSE(AudioClips::isPending(failing));
    EXPECT_FALSE(ranTwice) << "a refused name makes nothing";
    EXPECT_TRUE(platform::Log::capturedContains("synthesis failed"));
    EXPECT_EQ(audio.silent()->adoptedCount(), 0u);
}
