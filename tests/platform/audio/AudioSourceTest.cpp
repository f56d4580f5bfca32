/*
 * Checks how a source plays, pauses, stops and mixes its clips, using a backend that makes no
 * sound and records the calls it receives. Tests drive the source, step the runtime to let time
 * pass, and then compare isPlaying() with the recorded calls. Stepped time decides when a clip
 * ends, so the lengths chosen leave a margin on either side of that moment.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace platform;

namespace {
AudioClip clipOf(const char* name, float seconds) {
    // Mono, so samples and frames are the same number: 0.2 s is about 8820 samples. The value 100
    // is arbitrary, as the tests look at names and lengths and not at the sound.
    return AudioClip(name, 44100, 1,
                     std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 44100.0f), 100));
}

// A headless engine with the silent backend and one object carrying a source.
class AudioSourceTest : public testing::Test {
  protected:
    TestRuntime runtime;
    Audio audio{AudioOptions{.silent = true}};
    AudioClip music = clipOf("music/menu", 1.0f);
    AudioClip shot = clipOf("gun/uzi", 0.2f);
    AudioClip hit = clipOf("hit/blood-1", 0.2f);
    // Members are built in the order they are declared: `source` refers to a behaviour on this
    // object, and the engine and sound service above have to be up before it is used.
    SceneObject* object = &SceneObject::spawn(std::make_unique<SceneObject>("Sound"));
    AudioSource& source = object->addBehaviour<AudioSource>();

    SilentAudioBackend& recorder() { return *audio.silent(); }
    // Reduces the record to the order of the calls, so a test can compare a whole sequence at once
    // and notice an extra call as well as a missing one.
    std::vector<AudioCall::Kind> kinds() {
        std::vector<AudioCall::Kind> out;
        for (const AudioCall& c : recorder().calls())
            out.push_back(c.kind);
        return out;
    }
};
} // namespace

TEST_F(AudioSourceTest, OneShotsInTheSameFrameAllSoundAtTheSourceVolume) {
    source.setVolume(0.5f);
    source.playOneShot(shot);
    source.playOneShot(hit, 0.5f);
    // The volume sent is source times scale: 0.5, then 0.5 * 0.5 = 0.25, then 0.5 * 4 = 2 limited
    // to 1. The limit applies to the product; limiting the scale first would give 0.5 here.
    source.playOneShot(shot, 4.0f); // never louder than full
    ASSERT_EQ(recorder().calls().size(), 3u);
    EXPECT_EQ(recorder().oneShotCount("gun/uzi"), 2);
    EXPECT_EQ(recorder().oneShotCount("hit/blood-1"), 1);
    EXPECT_FLOAT_EQ(recorder().calls()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(recorder().calls()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(recorder().calls()[2].volume, 1.0f);
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopStopsAfterItsLength) {
    source.clip = &music;
    source.play();
    EXPECT_TRUE(source.isPlaying());
    // 0.9 s is short of the one-second clip and the further 0.2 s takes it to 1.1 s, so rounding
    // in the frame steps cannot decide the result.
    runtime.stepSeconds(0.9f);
    EXPECT_TRUE(source.isPlaying());
    runtime.stepSeconds(0.2f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipPlaysOn) {
    source.clip = &music;
    source.loop = true;
    source.play();
    // Three and a half lengths of the clip. Looping is passed to the backend with the first call
    // and not done by starting the clip again.
    runtime.stepSeconds(3.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(recorder().calls().front().loop);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayPicksUpWhereItWas) {
    source.clip = &music;
    source.play();
    runtime.stepSeconds(0.5f);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // The clip has 0.5 s left. Playing 0.4 s more reaches 0.9 s and is still going, and another
    // 0.2 s ends it; if paused time counted, it would already be over. play() on a paused source
    // must send resume, not start.
    runtime.stepSeconds(2.0f); // paused time does not use up the clip
    source.play();
    EXPECT_TRUE(source.isPlaying());
    runtime.stepSeconds(0.4f);
    EXPECT_TRUE(source.isPlaying());
    runtime.stepSeconds(0.2f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(kinds(),
              (std::vector{AudioCall::Kind::start, AudioCall::Kind::pause, AudioCall::Kind::resume}));
}

TEST_F(AudioSourceTest, UnPauseResumesAndPlayWhilePlayingStartsAgain) {
    source.clip = &music;
    source.play();
    source.pause();
    source.unPause();
    EXPECT_TRUE(source.isPlaying());
    runtime.stepSeconds(0.8f);
    // Without a restart the clip would be at 1.6 s and over. The backend sees a stop before the
    // new start, so the old voice is given up and not left sounding underneath.
    source.play(); // from the beginning: a full second again
    runtime.stepSeconds(0.8f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(kinds(), (std::vector{AudioCall::Kind::start, AudioCall::Kind::pause, AudioCall::Kind::resume,
                                    AudioCall::Kind::stop, AudioCall::Kind::start}));
}

TEST_F(AudioSourceTest, StopEndsTheClipButLetsOneShotsBe) {
    source.clip = &music;
    source.loop = true;
    source.play();
    source.playOneShot(shot);
    // Ends the looping clip but not the shot, which the source no longer controls once it is
    // fired. A second stop() must not reach the backend, hence still three calls.
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.isPaused());
    EXPECT_EQ(kinds(),
              (std::vector{AudioCall::Kind::start, AudioCall::Kind::oneShot, AudioCall::Kind::stop}));
    source.stop(); // twice is harmless
    EXPECT_EQ(recorder().calls().size(), 3u);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsClip) {
    source.clip = &music;
    source.loop = true;
    source.play();
    // No frame is stepped afterwards: the stop has to happen within setActive(), or a hidden
    // object would go on sounding.
    object->setActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(recorder().calls().back().kind, AudioCall::Kind::stop);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachAClipAlreadyPlaying) {
    source.clip = &music;
    source.loop = true;
    source.play();
    source.setVolume(0.3f);
    EXPECT_FLOAT_EQ(recorder().calls().back().volume, 0.3f);
    // Mute sends volume 0 while the source keeps its own 0.3, which is sent again when mute is
    // lifted. One-shots fired in between are not passed on at all.
    source.setMute(true);
    EXPECT_FLOAT_EQ(recorder().calls().back().volume, 0.0f);
    EXPECT_TRUE(source.isPlaying()); // muted, not stopped
    source.playOneShot(shot);
    EXPECT_EQ(recorder().oneShotCount("gun/uzi"), 0);
    source.setMute(false);
    EXPECT_FLOAT_EQ(recorder().calls().back().volume, 0.3f);
}

TEST_F(AudioSourceTest, MutingTheServiceSilencesWithoutStopping) {
    source.clip = &music;
    source.loop = true;
    source.play();
    // Unlike the mute of a source, this one leaves volumes alone: one-shots still reach the
    // backend and are recorded as muted. Switching it on or off is a call of its own that carries
    // the new state.
    audio.setMuted(true);
    EXPECT_TRUE(audio.muted());
    EXPECT_TRUE(recorder().muted());
    EXPECT_TRUE(source.isPlaying());
    source.playOneShot(shot);
    EXPECT_TRUE(recorder().calls().back().muted);
    audio.setMuted(false);
    EXPECT_EQ(recorder().calls().back().kind, AudioCall::Kind::mute);
    EXPECT_FALSE(recorder().calls().back().muted);
}

TEST_F(AudioSourceTest, PlayingWithoutAClipIsQuietAndLoggedOnce) {
    source.play();
    // The repeat shows that the complaint is logged once per source, not once per call, so a sound
    // triggered often cannot fill the log.
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(recorder().calls().empty());
    int lines = 0;
    for (const std::string& l : runtime.logLines())
        lines += l.find("no clip to play") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(AudioSourceTest, AnEndedVoiceIdNeverReachesTheSourceThatTookItsPlace) {
    source.clip = &shot;
    source.play();
    runtime.stepSeconds(0.3f); // the shot has ended; its voice is free again
    AudioSource& other = object->addBehaviour<AudioSource>();
    other.clip = &music;
    other.loop = true;
    other.play();
    // Both sources were given the same slot, so the slot number alone cannot tell them apart. The
    // first source's stop() and pause() must notice that its voice is over; otherwise they would
    // silence the other one. The last recorded call therefore remains the other's start.
    EXPECT_EQ(recorder().calls().back().voice.slot, recorder().calls().front().voice.slot);
    source.stop();
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(other.isPlaying());
    EXPECT_EQ(recorder().calls().back().kind, AudioCall::Kind::start);
}

TEST_F(AudioSourceTest, WhenEveryVoiceIsBusyTheNextSourceIsRefusedWithALogLine) {
    std::vector<AudioSource*> sources;
    // Runs to kVoices inclusive, one source more than there are voices. The clips loop so that no
    // voice comes free by itself, and the last source has to be the one refused.
    for (int i = 0; i <= AudioBackend::kVoices; ++i) {
        AudioSource& s = object->addBehaviour<AudioSource>();
        s.clip = &music;
        s.loop = true;
        s.play();
        sources.push_back(&s);
    }
    for (int i = 0; i < AudioBackend::kVoices; ++i)
        EXPECT_TRUE(sources[static_cast<std::size_t>(i)]->isPlaying());
    EXPECT_FALSE(sources.back()->isPlaying());
    EXPECT_TRUE(runtime.logged("every voice is busy"));
    // The refusal is not lasting: once a voice is given back, the same source can play.
    sources.front()->stop();
    sources.back()->play();
    EXPECT_TRUE(sources.back()->isPlaying());
}

TEST(SilentAudioBackend, KeepsItsRecordBoundedOnALongRun) {
    SilentAudioBackend backend;
    const AudioClip clip("fx/coin", 44100, 1, std::vector<std::int16_t>(10, 1));
    // Three times the limit plus one, so the record has to be trimmed repeatedly. The bounds below
    // require that trimming keeps at least half of the limit, and the unchanged capacity shows
    // that the room is reserved up front.
    for (std::size_t i = 0; i < SilentAudioBackend::kMaxCalls * 3 + 1; ++i)
        backend.playOneShot(clip, 1.0f);
    EXPECT_LE(backend.calls().size(), SilentAudioBackend::kMaxCalls);
    EXPECT_GE(backend.calls().size(), SilentAudioBackend::kMaxCalls / 2);
    EXPECT_EQ(backend.calls().capacity(), SilentAudioBackend::kMaxCalls); // never grew
}

TEST(AudioSource, WithoutASoundServiceEveryCallIsQuiet) {
    TestRuntime runtime;
    // The fixture above cannot be used because it owns a sound service. The clip is set on
    // purpose, so the silence comes from the absent service and not from a missing clip.
    ASSERT_EQ(Audio::current(), nullptr);
    const AudioClip clip("fx/coin", 44100, 1, std::vector<std::int16_t>(10, 1));
    auto& source = SceneObject::spawn(std::make_unique<SceneObject>("Sound")).addBehaviour<AudioSource>();
    source.clip = &clip;
    source.play();
    source.playOneShot(clip);
    source.pause();
    source.setVolume(0.2f);
    EXPECT_FALSE(source.isPlaying());
}
