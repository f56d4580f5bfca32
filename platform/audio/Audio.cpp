/*
 * Chooses the sound backend once, falling back to the silent one, then publishes itself as the
 * current service and prepares the clips already registered. Destruction waits for running
 * conversions before handing the current place back to the previous service.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"

#include <string>

namespace platform {

namespace {
Audio* g_current = nullptr;
} // namespace

Audio::Audio(AudioOptions options) : m_previous(g_current) {
    if (!options.silent) {
        std::string error;
        m_backend = SdlAudioBackend::open(error);
        if (!m_backend)
            log::warn("audio: cannot open the sound device ({}); the game plays silently", error);
    }
    if (!m_backend) {
        auto silent = std::make_unique<SilentAudioBackend>();
        // Taken before the move empties the owner; it stays null with a real device, which
        // isSilent relies on.
        m_silent = silent.get();
        m_backend = std::move(silent);
    }
    g_current = this;
    for (const AudioClip* clip : AudioClips::all())
        m_backend->prepare(*clip);
}

Audio::~Audio() {
    // A clip may be converting for this backend on a worker thread: it must finish first.
    AudioClips::waitForConversions(*m_backend);
    if (g_current == this)
        g_current = m_previous;
}

// By default nothing is made ahead, and adopt does the whole preparation instead.
std::unique_ptr<PreparedClip> AudioBackend::convert(const AudioClip&) const {
    return nullptr;
}

void AudioBackend::adopt(const AudioClip& clip, std::unique_ptr<PreparedClip>) {
    prepare(clip);
}

Audio* Audio::current() {
    return g_current;
}

void Audio::setMuted(bool muted) {
    m_muted = muted;
    m_backend->setMuted(muted);
}

} // namespace platform
