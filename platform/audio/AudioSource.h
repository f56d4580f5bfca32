// A sound source on a scene object: one-shots that overlap, and its own clip (looping or not)
// with play, stop, pause and un-pause.
//
// - playOneShot fires and forgets: each call sounds over everything else, stop() leaves it be.
// - play() starts `clip` from its beginning (again, if it was already playing); on a paused
//   source it resumes where the pause left it, so a level's music picks up after the pause menu.
// - isPlaying() is false while paused and once a clip that does not loop has ended.
// - Deactivating or destroying the object stops the clip.
// Without an Audio service every call is quiet (logged once).
#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Behaviour.h"

namespace platform {

class AudioClip;

class AudioSource : public Behaviour {
  public:
    /// What play() plays; null plays nothing (logged once per source).
    const AudioClip* clip = nullptr;
    /// Takes effect at the next play().
    bool loop = false;

    /// Plays `oneShot` once at this source's volume times `volumeScale`.
    void playOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;
    bool isPaused() const;

    float volume() const { return m_volume; }
    /// In [0, 1]; reaches a clip that is already playing at once.
    void setVolume(float volume);
    bool mute() const { return m_mute; }
    /// A muted source keeps time but is not heard; its one-shots are skipped.
    void setMute(bool mute);

    void onDisable() override;
    void onDestroy() override;

  private:
    AudioBackend* backend() const;
    float effectiveVolume() const { return m_mute ? 0.0f : m_volume; }

    VoiceId m_voice;
    float m_volume = 1.0f;
    bool m_mute = false;
    bool m_reportedNoClip = false;
    bool m_reportedBusy = false;
};

} // namespace platform
