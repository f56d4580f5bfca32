/*
 * Keeps one looping track in step with the music setting and the level's state. awake() prepares
 * the source, onEnable() applies the setting and asks for playback, and lateUpdate() corrects the
 * source each frame. Starts go through play(), which refuses while `disable` is set and puts off a
 * clip that is still pending.
 */
#include "game/audio/MusicController.h"

#include "game/audio/VolumeSlider.h"
#include "game/flow/GameController.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Settings.h"
#include "platform/engine/SceneObject.h"

namespace game {

namespace {
constexpr const char* kMusicKey = "Music";
} // namespace

void MusicController::awake() {
    s = this;
    audio = getBehaviour<platform::AudioSource>();
    // From here on `audio` is set, which lateUpdate() relies on when it uses it unchecked.
    if (!audio)
        audio = &object().addBehaviour<platform::AudioSource>();
    audio->loop = true;
    audio->clip = audioClips.empty() ? nullptr : audioClips[A];
}

void MusicController::onEnable() {
    // The setting is stored as "off": 1 silences the music, and a missing entry reads as 0, so
    // music starts on.
    if (platform::Settings::getInt(kMusicKey, 0) == 1) {
        disableMusic();
    } else {
        enableMusic();
    }
    applyStoredVolumes();
    play();
}

void MusicController::onDisable() {
    stop();
}

void MusicController::lateUpdate() {
    if (m_waitingForClip) {
        platform::AudioClips::collectReady();
        if (audio->clip && !platform::AudioClips::isPending(*audio->clip)) {
            // Cleared before play(), which sets it again if it finds the clip pending.
            m_waitingForClip = false;
            play();
        }
    }
    // disableMusic() only raises the flag; this is where the source falls silent.
    if (audio->isPlaying() && disable)
        audio->stop();
    if (disable)
        return;
    const GameController* gc = GameController::s.get();
    if (!gc)
        return; // the menu has no level state: nothing restarts a stopped music there
    using State = GameController::State;
    // Other states leave the source as it is. A track paused here resumes through play() once the
    // state is start or play.
    if (gc->state == State::pause && audio->isPlaying()) {
        audio->pause();
    } else if ((gc->state == State::start || gc->state == State::play) && !audio->isPlaying()) {
        play();
    }
}

void MusicController::play() {
    if (disable || !audio)
        return;
    if (audio->clip && platform::AudioClips::isPending(*audio->clip)) {
        m_waitingForClip = true;
        return;
    }
    // A paused track picks up where it stopped; play() on the source resumes it.
    audio->play();
}

void MusicController::stop() {
    // Without this, a clip that arrives after the stop would start by itself in lateUpdate().
    m_waitingForClip = false;
    if (audio)
        audio->stop();
}

void MusicController::pause() {
    if (audio)
        audio->pause();
}

void MusicController::disableMusic() {
    platform::Settings::setInt(kMusicKey, 1);
    disable = true;
}

void MusicController::enableMusic() {
    platform::Settings::setInt(kMusicKey, 0);
    disable = false;
    play();
}

} // namespace game
