/*
 * Checks how effects and music answer to the stored switches, the level's state, and clips that
 * arrive late. The fixture supplies a silent audio device that records its calls, a runtime and
 * short made-up clips; a test spawns a controller, changes a setting or state, steps frames, and
 * reads the recorded calls or the music source. Under both "Sound" and "Music" 0 means on and 1
 * means off. A controller picks up the stored value as it starts, so tests write the setting
 * before they spawn it.
 */
#include "game/audio/AudioButtons.h"
#include "game/audio/MusicController.h"
#include "game/audio/SoundController.h"
#include "game/flow/GameController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Settings.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRuntime.h"

#include <future>
#include <gtest/gtest.h>
#include <vector>

using game::GameController;
using game::MusicController;
using game::SoundController;
using platform::AudioCall;

namespace {

// 2205 samples at 22050 Hz in one channel last 0.1 s.
platform::AudioClip tone(const char* name) {
    return platform::AudioClip(name, 22050, 1, std::vector<std::int16_t>(2205, 1000));
}

class Players : public testing::Test {
  protected:
    Players() {
        // The names carry the index, so a test can see which entry of the sound table reached the
        // backend: cUZI, for one, shows up as "clip7".
        for (int i = 0; i < 17; ++i)
            clips.push_back(tone(("clip" + std::to_string(i)).c_str()));
        blood.push_back(tone("blood-a"));
        blood.push_back(tone("blood-b"));
        music = tone("music");
    }

    // The lists are filled before spawn, so the controller has its clips when it starts. They hold
    // pointers into the fixture's vectors, which must not grow afterwards, as a reallocation would
    // leave the pointers dangling. Spawn takes over the object, and the returned reference lasts
    // as long as that object does.
    SoundController& makeSound() {
        auto object = std::make_unique<platform::SceneObject>("Sound");
        auto& sc = object->addBehaviour<SoundController>();
        for (auto& c : clips)
            sc.audioClips.push_back(&c);
        for (auto& c : blood)
            sc.bloodHits.push_back(&c);
        platform::SceneObject::spawn(std::move(object));
        return sc;
    }
    MusicController& makeMusic() {
        auto object = std::make_unique<platform::SceneObject>("Music");
        auto& mc = object->addBehaviour<MusicController>();
        mc.audioClips.push_back(&music);
        platform::SceneObject::spawn(std::move(object));
        return mc;
    }
    GameController& makeLevelState() {
        return platform::SceneObject::spawn(std::make_unique<platform::SceneObject>("GC"))
            .addBehaviour<GameController>();
    }
    // The dereference relies on the audio having been built with silent set to true.
    platform::SilentAudioBackend& calls() { return *audio.silent(); }

    // Declared before the runtime, so it is built first and destroyed last.
    platform::Audio audio{{.silent = true}};
    platform::TestRuntime rt;
    std::vector<platform::AudioClip> clips;
    std::vector<platform::AudioClip> blood;
    platform::AudioClip music;
};

} // namespace

TEST_F(Players, FreshInstallHasSoundAndMusicOnAndWritesZeroUnderBothKeys) {
    EXPECT_FALSE(platform::Settings::hasKey("Sound"));
    SoundController& sc = makeSound();
    MusicController& mc = makeMusic();
    EXPECT_FALSE(sc.disable);
    EXPECT_FALSE(mc.disable);
    EXPECT_TRUE(platform::Settings::hasKey("Sound"));
    // The 9 would come back if the key were missing, so a 0 proves that a zero was really stored.
    EXPECT_EQ(platform::Settings::getInt("Sound", 9), 0);
    EXPECT_EQ(platform::Settings::getInt("Music", 9), 0);
    EXPECT_TRUE(mc.audio->isPlaying());
}

TEST_F(Players, StoredSoundOffSilencesEveryEffectAndHit) {
    platform::Settings::setInt("Sound", 1);
    SoundController& sc = makeSound();
    // Drops whatever the start recorded, so the empty list below speaks only for the two plays.
    calls().clearCalls();
    sc.playSound(SoundController::cBUTTON_CLICK);
    sc.playHit();
    EXPECT_TRUE(sc.disable);
    EXPECT_TRUE(calls().calls().empty());
}

TEST_F(Players, TwoEffectsInOneFrameBothSound) {
    SoundController& sc = makeSound();
    sc.playSound(SoundController::cUZI);
    sc.playHit();
    sc.playSound(99); // outside the table: logged, nothing played, no crash
    EXPECT_EQ(calls().oneShotCount("clip7"), 1);
    // A hit may use either blood clip, so the test asks for one in total and not for a particular
    // one.
    EXPECT_EQ(calls().oneShotCount("blood-a") + calls().oneShotCount("blood-b"), 1);
    EXPECT_TRUE(rt.logged("no sound clip 99"));
}

TEST_F(Players, SwitchingMusicOffWritesAtOnceAndStopsWithinAFrame) {
    MusicController& mc = makeMusic();
    rt.stepFrame();
    mc.disableMusic();
    EXPECT_EQ(platform::Settings::getInt("Music"), 1);
    rt.stepFrame();
    EXPECT_FALSE(mc.audio->isPlaying());
    // Switching on takes effect within the call, with no frame in between, whereas switching off
    // is only checked after a frame.
    mc.enableMusic();
    EXPECT_EQ(platform::Settings::getInt("Music"), 0);
    EXPECT_TRUE(mc.audio->isPlaying());
}

TEST_F(Players, MusicFollowsTheLevelsPauseAndPlayButNotItsEnd) {
    GameController& gc = makeLevelState();
    MusicController& mc = makeMusic();
    rt.stepFrame();
    ASSERT_TRUE(mc.audio->isPlaying());

    gc.state = GameController::State::pause;
    rt.stepFrame();
    EXPECT_TRUE(mc.audio->isPaused());
    gc.state = GameController::State::play;
    rt.stepFrame();
    EXPECT_TRUE(mc.audio->isPlaying());

    gc.state = GameController::State::gameover;
    // Several frames pass, so a stop that came a frame or two late would be noticed as well.
    rt.stepFrames(3);
    EXPECT_TRUE(mc.audio->isPlaying());
}

TEST_F(Players, WithoutALevelAStoppedMusicStaysStopped) {
    MusicController& mc = makeMusic();
    rt.stepFrame();
    mc.stop();
    rt.stepFrames(5);
    EXPECT_FALSE(mc.audio->isPlaying());
    // Switching the object off and on starts the music again at once, even after an explicit stop.
    mc.object().setActive(false);
    mc.object().setActive(true);
    EXPECT_TRUE(mc.audio->isPlaying());
}

TEST_F(Players, MusicStillBeingMadeStartsWhenItArrivesUnlessSwitchedOff) {
    // The second pass repeats the wait with music switched off, where the late clip must not start
    // playing. Each pass clears the clip table first, so the same clip name can be added again.
    for (const bool musicOff : {false, true}) {
        platform::TestAccess::clearClips();
        platform::Settings::setInt("Music", musicOff ? 1 : 0);
        std::promise<platform::AudioClip> song;
        // The slot exists at once while its clip is still to come through the promise. The
        // controller keeps the slot's address, so its list needs no change when the song arrives.
        const platform::AudioClip& slot = platform::AudioClips::addPending("music/test", song.get_future());
        auto object = std::make_unique<platform::SceneObject>("Music");
        auto& mc = object->addBehaviour<MusicController>();
        mc.audioClips.push_back(&slot);
        platform::SceneObject::spawn(std::move(object));
        rt.stepFrames(3);
        EXPECT_FALSE(mc.audio->isPlaying());
        EXPECT_FALSE(rt.logged("no clip to play")) << "waiting for the music is not a missing clip";

        song.set_value(tone("music/test"));
        rt.stepFrame();
        EXPECT_EQ(mc.audio->isPlaying(), !musicOff) << musicOff;
        // The controller has to be gone before clearClips runs again, since its list points at a
        // slot in that table. The frame after destroy comes before the next pass spawns a new one.
        platform::SceneObject::destroy(&mc.object());
        rt.stepFrame();
    }
    platform::TestAccess::clearClips();
}

TEST_F(Players, SoundSwitchShowsItsOffSignAndTurnsSoundBackOn) {
    platform::Settings::setInt("Sound", 1);
    SoundController& sc = makeSound();
    auto object = std::make_unique<platform::SceneObject>("Sound Button");
    object->createChild("Icon");
    // The switch finds its sign by position: "Off" must be the second child, index 1. It starts
    // hidden, so seeing it after one frame shows that the stored 1 was applied.
    object->createChild("Off").setActive(false);
    auto& button = object->addBehaviour<platform::UiButton>();
    object->addBehaviour<game::DisableMusicOnClick>().sound = true;
    platform::SceneObject& switchObject = platform::SceneObject::spawn(std::move(object));
    rt.stepFrame();
    EXPECT_TRUE(switchObject.child(1)->activeSelf());

    ASSERT_TRUE(button.click());
    EXPECT_FALSE(sc.disable);
    EXPECT_EQ(platform::Settings::getInt("Sound"), 0);
    EXPECT_FALSE(switchObject.child(1)->activeSelf());
}

TEST_F(Players, EffectObjectsSoundWhenTheyAppearAndDisappear) {
    makeSound();
    auto object = std::make_unique<platform::SceneObject>("Level Up Effect");
    auto& ps = object->addBehaviour<game::ParticleSound>();
    // Both sounds are set before spawn, because the first one plays as the object appears. In the
    // sound table levelUp is entry 14 and smokePuff entry 15.
    ps.onEnableSound = game::ParticleSound::Sounds::levelUp;
    ps.onDisableSound = game::ParticleSound::Sounds::smokePuff;
    platform::SceneObject& effect = platform::SceneObject::spawn(std::move(object));
    EXPECT_EQ(calls().oneShotCount("clip14"), 1);
    effect.setActive(false);
    EXPECT_EQ(calls().oneShotCount("clip15"), 1);
}
