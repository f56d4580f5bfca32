// The sound service the program creates once: it opens the device (or plays silently) and is
// what every AudioSource plays through. Not a frame System: playback needs no per-frame work.
//
//     platform::Audio audio({.silent = headless});   // before the runtime, so it outlives it
//     game::sound::registerAll();                    // synthesizes and adds every clip
//     AppFocus::addListener([&audio](bool focused) { audio.setMuted(!focused); });
#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>

namespace platform {

class SilentAudioBackend;

struct AudioOptions {
    /// No device: the silent backend, which records every call (headless runs, tests).
    bool silent = false;
};

class Audio {
  public:
    /// Opens the SDL_mixer device unless `silent`; when the device cannot be opened it logs one
    /// line and plays silently instead. Prepares every clip already in the library.
    explicit Audio(AudioOptions options = {});
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// The live service, or nullptr when the program made none (sources then stay quiet).
    static Audio* current();

    AudioBackend& backend() { return *m_backend; }
    /// The recording backend, or nullptr when sound is real.
    SilentAudioBackend* silent() { return m_silent; }
    bool isSilent() const { return m_silent != nullptr; }

    /// Mutes everything while the window has lost focus or is minimised; playback goes on.
    void setMuted(bool muted);
    bool muted() const { return m_muted; }

  private:
    std::unique_ptr<AudioBackend> m_backend;
    SilentAudioBackend* m_silent = nullptr;
    Audio* m_previous = nullptr;
    bool m_muted = false;
};

} // namespace platform
