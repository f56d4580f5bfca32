/*
 * Turns the calls on a source into calls on a voice of the current backend. play() obtains a voice
 * handle, and the stop, pause, volume and query calls pass it on, returning early when it is not
 * valid. One-shots get no handle, so nothing later in the source reaches them. Volume and mute are
 * kept apart and merged only when a level is sent to the voice.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/engine/FrameTrace.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace platform {

namespace {
float clampVolume(float v) {
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f;
} // NaN reads as silence
} // namespace

AudioBackend* AudioSource::backend() const {
    if (Audio* audio = Audio::current())
        return &audio->backend();
    // Shared by all sources, so the warning comes once per run rather than once per source.
    static bool reported = false;
    if (!reported) {
        reported = true;
        log::warn("audio: no sound service was set up; sources stay quiet");
    }
    return nullptr;
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    // Leaving before the trace note means a skipped one-shot is not recorded as a sound event.
    if (m_mute || oneShot.empty())
        return;
    FrameTrace::note(FrameEvent::sound);
    // The product is clamped, not the scale: a volume of 0.8 scaled by 2 gives 1.6 and plays at 1.
    if (AudioBackend* b = backend())
        b->playOneShot(oneShot, clampVolume(m_volume * volumeScale));
}

void AudioSource::play() {
    AudioBackend* b = backend();
    if (!b)
        return;
    // The paused case comes first and ignores `clip` and `loop`: a clip changed during the pause
    // is not picked up by this call.
    const VoiceState state = b->voiceState(m_voice);
    if (state == VoiceState::paused) {
        b->resumeVoice(m_voice);
        return;
    }
    if (state == VoiceState::playing)
        b->stopVoice(m_voice);
    // The old handle is dropped before the checks below, so a play() that fails does not leave the
    // source tied to its former voice.
    m_voice = {};
    if (!clip || clip->empty()) {
        if (!m_reportedNoClip) {
            m_reportedNoClip = true;
            log::warn("audio: the source on \"{}\" has no clip to play", object().name);
        }
        return;
    }
    // A muted source still starts its voice, at volume 0, so unmuting joins the clip partway
    // through.
    m_voice = b->startVoice(*clip, loop, effectiveVolume());
    if (!m_voice.valid() && !m_reportedBusy) {
        m_reportedBusy = true;
        log::warn("audio: every voice is busy; \"{}\" on \"{}\" is not heard", clip->name(), object().name);
    }
}

void AudioSource::stop() {
    if (!m_voice.valid())
        return;
    AudioBackend* b = backend();
    if (b && b->voiceState(m_voice) != VoiceState::stopped)
        b->stopVoice(m_voice);
    m_voice = {};
}

void AudioSource::pause() {
    if (!m_voice.valid())
        return;
    if (AudioBackend* b = backend())
        b->pauseVoice(m_voice);
}

void AudioSource::unPause() {
    if (!m_voice.valid())
        return;
    if (AudioBackend* b = backend())
        b->resumeVoice(m_voice);
}

bool AudioSource::isPlaying() const {
    if (!m_voice.valid())
        return false;
    AudioBackend* b = backend();
    return b && b->voiceState(m_voice) == VoiceState::playing;
}

bool AudioSource::isPaused() const {
    if (!m_voice.valid())
        return false;
    AudioBackend* b = backend();
    return b && b->voiceState(m_voice) == VoiceState::paused;
}

void AudioSource::setVolume(float volume) {
    m_volume = clampVolume(volume);
    if (!m_voice.valid())
        return;
    if (AudioBackend* b = backend())
        b->setVoiceVolume(m_voice, effectiveVolume());
}

void AudioSource::setMute(bool mute) {
    m_mute = mute;
    if (!m_voice.valid())
        return;
    // m_volume is untouched by muting: at 0.6 a mute sends 0 and the unmute sends 0.6 again.
    if (AudioBackend* b = backend())
        b->setVoiceVolume(m_voice, effectiveVolume());
}

void AudioSource::onDisable() {
    stop();
}
void AudioSource::onDestroy() {
    stop();
}

} // namespace platform
