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
        m_silent = silent.get();
        m_backend = std::move(silent);
    }
    g_current = this;
    for (const AudioClip* clip : AudioClips::all())
        m_backend->prepare(*clip);
}

Audio::~Audio() {
    if (g_current == this)
        g_current = m_previous;
}

Audio* Audio::current() {
    return g_current;
}

void Audio::setMuted(bool muted) {
    m_muted = muted;
    m_backend->setMuted(muted);
}

} // namespace platform
