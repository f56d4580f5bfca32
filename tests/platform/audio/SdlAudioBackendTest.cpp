// The real device through SDL_mixer, on SDL's "dummy" driver (no sound card needed), which
// consumes sound in real time.
#include "platform/audio/SdlAudioBackend.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"
#include "tests/support/TestAccess.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {
// Every sample is 1000. The cast cuts the length to whole frames before the channel count
// multiplies it, so a stereo clip cannot end in half a frame.
AudioClip clipOf(const char* name, float seconds, int channels = 1) {
    return AudioClip(
        name, 44100, channels,
        std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 44100.0f) * channels, 1000));
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // The old value is copied because a later setenv may invalidate the pointer that getenv
    // returned.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old, m_had = true;
        ::setenv(name, value, 1);
    }
    // A variable that did not exist is removed again, since an empty value would still leave it
    // defined for later tests.
    ~ScopedEnv() {
        if (m_had)
            ::setenv(m_name, m_old.c_str(), 1);
        else
            ::unsetenv(m_name);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

class SdlAudioBackendTest : public testing::Test {
  protected:
    // Skipping here keeps the test body from running, so the tests can use m_backend without
    // checking it for null.
    void SetUp() override {
        std::string error;
        m_backend = SdlAudioBackend::open(error);
        if (!m_backend)
            GTEST_SKIP() << "no audio driver here: " << error;
    }
    std::unique_ptr<SdlAudioBackend> m_backend;
};
} // namespace

TEST_F(SdlAudioBackendTest, OneShotsOverlapAndTheOldestGivesWayWhenAllChannelsAreBusy) {
    // Two seconds is long enough that no shot ends by itself while the test is still counting.
    const AudioClip shot = clipOf("gun/ak47", 2.0f);
    for (int i = 0; i < 3; ++i)
        m_backend->playOneShot(shot, 1.0f);
    EXPECT_EQ(m_backend->oneShotsSounding(), 3);
    // With the three from above this makes eight shots more than there are channels, so the count
    // must stop at the limit.
    for (int i = 0; i < SdlAudioBackend::kOneShotChannels + 5; ++i)
        m_backend->playOneShot(shot, 0.5f);
    EXPECT_EQ(m_backend->oneShotsSounding(), SdlAudioBackend::kOneShotChannels);
}

TEST_F(SdlAudioBackendTest, OneShotsNeverTakeAVoiceChannel) {
    const AudioClip shot = clipOf("gun/ak47", 2.0f);
    for (int i = 0; i < SdlAudioBackend::kOneShotChannels + 5; ++i)
        m_backend->playOneShot(shot, 1.0f);
    const AudioClip music = clipOf("music/level", 1.0f, 2);
    std::vector<VoiceId> voices;
    for (int i = 0; i < AudioBackend::kVoices; ++i)
        voices.push_back(m_backend->startVoice(music, true, 1.0f));
    for (const VoiceId v : voices)
        EXPECT_EQ(m_backend->voiceState(v), VoiceState::playing);
    // A voice does not push out another as a one-shot does: once kVoices are in use, startVoice
    // hands back an invalid id.
    EXPECT_FALSE(m_backend->startVoice(music, true, 1.0f).valid());
}

TEST_F(SdlAudioBackendTest, AVoicePausesResumesAndStops) {
    const AudioClip music = clipOf("music/menu", 1.0f, 2);
    // The voice loops, so it cannot run out between two calls and read as stopped too early.
    const VoiceId v = m_backend->startVoice(music, true, 0.8f);
    ASSERT_TRUE(v.valid());
    EXPECT_EQ(m_backend->voiceState(v), VoiceState::playing);
    m_backend->pauseVoice(v);
    EXPECT_EQ(m_backend->voiceState(v), VoiceState::paused);
    m_backend->resumeVoice(v);
    EXPECT_EQ(m_backend->voiceState(v), VoiceState::playing);
    m_backend->stopVoice(v);
    EXPECT_EQ(m_backend->voiceState(v), VoiceState::stopped);
    // The slot is reused, and the old id stays stopped.
    const VoiceId next = m_backend->startVoice(music, true, 0.8f);
    // Both ids name the same slot, so the slot alone cannot tell them apart and a VoiceId has to
    // carry more than that.
    EXPECT_EQ(next.slot, v.slot);
    EXPECT_EQ(m_backend->voiceState(v), VoiceState::stopped);
    // Stopping the old id must do nothing, or a caller that kept it too long would silence the
    // sound now in its slot.
    m_backend->stopVoice(v);
    EXPECT_EQ(m_backend->voiceState(next), VoiceState::playing);
}

TEST_F(SdlAudioBackendTest, AVoiceThatDoesNotLoopEndsOnItsOwn) {
    const AudioClip blip = clipOf("ui/click", 0.05f);
    const VoiceId v = m_backend->startVoice(blip, false, 1.0f);
    ASSERT_TRUE(v.valid());
    // The blip ends in real time, so the test has to poll. The deadline keeps a voice that never
    // ends from hanging the run; the check after the loop then fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (m_backend->voiceState(v) != VoiceState::stopped && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(m_backend->voiceState(v), VoiceState::stopped);
}

TEST_F(SdlAudioBackendTest, AnEmptyClipPlaysNothing) {
    const AudioClip empty;
    m_backend->playOneShot(empty, 1.0f);
    EXPECT_EQ(m_backend->oneShotsSounding(), 0);
    EXPECT_FALSE(m_backend->startVoice(empty, true, 1.0f).valid());
}

TEST_F(SdlAudioBackendTest, AClipConvertedOnAnotherThreadPlaysOnceAdoptedUnderTheClipItWasMovedInto) {
    AudioClip made = clipOf("music/level", 0.5f, 2);
    std::unique_ptr<PreparedClip> prepared;
    std::thread worker([&] { prepared = m_backend->convert(made); });
    // The worker writes prepared by reference, so it must be joined before prepared is read.
    worker.join();
    ASSERT_NE(prepared, nullptr);
    AudioClip slot("music/level", 44100, 1, {});
    slot = std::move(made); // as the library fills its placeholder in
    // The conversion was made from another object, yet the voice below has to find it under slot,
    // where the samples now live. The move hands the prepared form over to the backend.
    m_backend->adopt(slot, std::move(prepared));
    const VoiceId v = m_backend->startVoice(slot, true, 1.0f);
    ASSERT_TRUE(v.valid());
    EXPECT_EQ(m_backend->voiceState(v), VoiceState::playing);

    // Without a prepared form, adopting prepares it here; an empty clip has nothing to convert.
    const AudioClip other = clipOf("music/boss", 0.2f, 2);
    m_backend->adopt(other, nullptr);
    EXPECT_TRUE(m_backend->startVoice(other, true, 1.0f).valid());
    EXPECT_EQ(m_backend->convert(AudioClip()), nullptr);
}

TEST(Audio, WithoutASoundDeviceItLogsOneLineAndPlaysSilently) {
    // SDL picks its driver from this variable when audio is opened, so it must be set before Audio
    // is made.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Log::startCapture();
    // Lines caught by earlier tests would spoil the count of exactly one below.
    Log::clearCapture();
    {
        Audio audio;
        EXPECT_TRUE(audio.isSilent());
        EXPECT_EQ(Audio::current(), &audio);
    }
    // The inner scope has destroyed the Audio object, and current() must not keep pointing at it.
    EXPECT_EQ(Audio::current(), nullptr);
    const auto lines = Log::captured();
    Log::stopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot open the sound device"), std::string::npos);
}

TEST(Audio, PreparesTheClipsOfTheLibraryWhicheverComesFirst) {
    // The clip library is shared by the whole process, so a clip left by another test would raise
    // the count; it is emptied again at the end for the same reason.
    platform::TestAccess::clearClips();
    AudioClips::add(clipOf("fx/before", 0.1f));
    {
        Audio audio(AudioOptions{.silent = true});
        AudioClips::add(clipOf("fx/after", 0.1f));
        // The first clip was there before Audio and has to be picked up when it is made; the
        // second has to reach it as it is added.
        EXPECT_EQ(audio.silent()->preparedCount(), 2u);
    }
    platform::TestAccess::clearClips();
}
