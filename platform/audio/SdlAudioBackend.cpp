/*
 * Plays clips through SDL_mixer on a fixed set of channels: the first kVoices are voices addressed
 * by handle, the rest form a group for one-shots. Clips are converted to the device's format and
 * cached by clip id, and playing looks there first. convert() runs the same conversion for a
 * worker thread but leaves the cache alone until adopt() stores the result. A voice handle pairs a
 * channel with a generation number, so a handle kept too long cannot touch the sound that took
 * over its channel.
 */
#include "platform/audio/SdlAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/Wav.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {
constexpr int kOneShotGroup = 1;

// Scales to the mixer's integer range, where the maximum is 128: 0.5 becomes 64.
int mixVolume(float volume) {
    const float v = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f; // NaN reads as silence
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}
} // namespace

void SdlAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        error = Mix_GetError();
        // No object exists yet whose destructor would do this, so the failure path undoes the
        // initialisation itself.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kVoices + kOneShotChannels);
    Mix_ReserveChannels(kVoices);
    // The upper bound is inclusive, hence the -1.
    Mix_GroupChannels(kVoices, kVoices + kOneShotChannels - 1, kOneShotGroup);

    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    log::info("audio: {} on \"{}\" at {} Hz, {} channels", "SDL_mixer", SDL_GetCurrentAudioDriver(),
              frequency, channels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    // The order matters: channels stop before the chunks they read are freed, and chunks are freed
    // while the mixer is still open.
    Mix_HaltChannel(-1);
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

struct SdlAudioBackend::PreparedChunk : PreparedClip {
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk; // null when the clip cannot be played (logged)
};

void SdlAudioBackend::prepare(const AudioClip& clip) {
    chunkFor(clip);
}

std::unique_ptr<PreparedClip> SdlAudioBackend::convert(const AudioClip& clip) const {
    if (clip.empty())
        return nullptr;
    // The mixer's loading only reads the device's format, which stays fixed while it is open.
    auto prepared = std::make_unique<PreparedChunk>();
    // A failed load still yields an object, holding a null chunk, so adopt() can record the
    // failure instead of converting again.
    prepared->chunk.reset(load(clip));
    return prepared;
}

void SdlAudioBackend::adopt(const AudioClip& clip, std::unique_ptr<PreparedClip> prepared) {
    // The cast gives null both for a missing result and for one of another type; either way the
    // clip is converted here.
    auto* made = dynamic_cast<PreparedChunk*>(prepared.get());
    if (!made) {
        prepare(clip);
        return;
    }
    // An entry already present wins, as a channel may be playing its chunk; the spare one is then
    // freed along with `prepared`.
    if (!clip.empty())
        m_chunks.try_emplace(clip.id(), std::move(made->chunk));
}

Mix_Chunk* SdlAudioBackend::load(const AudioClip& clip) {
    // Through a WAVE image, so SDL converts the clip to whatever format the device opened with.
    const std::vector<std::uint8_t> wav = encodeWav(clip);
    // The final 1 makes the mixer close the stream. The WAVE bytes are needed only during the
    // call, since the chunk holds its own audio.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk)
        log::warn("audio: clip \"{}\" cannot be played: {}", clip.name(), Mix_GetError());
    return chunk;
}

Mix_Chunk* SdlAudioBackend::chunkFor(const AudioClip& clip) {
    if (clip.empty())
        return nullptr;
    if (auto it = m_chunks.find(clip.id()); it != m_chunks.end())
        return it->second.get();
    Mix_Chunk* chunk = load(clip);
    // A null chunk is stored too, so a clip that cannot be converted is tried and logged once, not
    // at every play.
    m_chunks.emplace(clip.id(), std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk));
    return chunk;
}

void SdlAudioBackend::playOneShot(const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk)
        return;
    // With the whole group busy, the one-shot that has sounded longest is cut off to make room.
    int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0) {
        channel = Mix_GroupOldest(kOneShotGroup);
        if (channel < 0)
            return;
        Mix_HaltChannel(channel);
    }
    // Set before it plays: the mixer thread must never hear the channel's previous volume.
    Mix_Volume(channel, mixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

// If slot 2 goes from generation 5 to 6, the handle {2, 5} no longer matches and the calls that
// check here ignore it.
bool SdlAudioBackend::owns(VoiceId voice) const {
    return voice.slot >= 0 && voice.slot < kVoices &&
           m_generations[static_cast<std::size_t>(voice.slot)] == voice.generation;
}

VoiceId SdlAudioBackend::startVoice(const AudioClip& clip, bool loop, float volume) {
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk)
        return {};
    for (int slot = 0; slot < kVoices; ++slot) {
        if (Mix_Playing(slot))
            continue; // paused voices count as playing here, and keep their slot
        // Raised on every start, so a handle to a sound that ended by itself goes stale once its
        // slot is reused.
        const std::uint32_t generation = ++m_generations[static_cast<std::size_t>(slot)];
        m_paused[static_cast<std::size_t>(slot)] = false;
        Mix_Volume(slot, mixVolume(volume));
        // A loop count of -1 repeats without end, 0 plays the clip once.
        if (Mix_PlayChannel(slot, chunk, loop ? -1 : 0) < 0) {
            log::warn("audio: clip \"{}\" did not start: {}", clip.name(), Mix_GetError());
            return {};
        }
        return {slot, generation};
    }
    return {};
}

void SdlAudioBackend::stopVoice(VoiceId voice) {
    if (!owns(voice))
        return;
    Mix_HaltChannel(voice.slot);
    // Makes the caller's handle stale at once, before the slot is given to another sound.
    ++m_generations[static_cast<std::size_t>(voice.slot)];
    m_paused[static_cast<std::size_t>(voice.slot)] = false;
}

void SdlAudioBackend::pauseVoice(VoiceId voice) {
    if (!owns(voice) || !Mix_Playing(voice.slot))
        return; // a voice that has ended stays ended
    Mix_Pause(voice.slot);
    m_paused[static_cast<std::size_t>(voice.slot)] = true;
}

void SdlAudioBackend::resumeVoice(VoiceId voice) {
    if (!owns(voice))
        return;
    Mix_Resume(voice.slot);
    m_paused[static_cast<std::size_t>(voice.slot)] = false;
}

void SdlAudioBackend::setVoiceVolume(VoiceId voice, float volume) {
    if (owns(voice))
        Mix_Volume(voice.slot, mixVolume(volume));
}

VoiceState SdlAudioBackend::voiceState(VoiceId voice) {
    if (!owns(voice))
        return VoiceState::stopped;
    // Has to come before the mixer is asked, because Mix_Playing() is also nonzero for a paused
    // channel.
    if (m_paused[static_cast<std::size_t>(voice.slot)])
        return VoiceState::paused; // a paused voice cannot end
    return Mix_Playing(voice.slot) ? VoiceState::playing : VoiceState::stopped;
}

void SdlAudioBackend::setMuted(bool muted) {
    // Works on the master level, so the volumes set on single channels are still there after
    // unmuting.
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

int SdlAudioBackend::oneShotsSounding() const {
    int n = 0;
    for (int c = kVoices; c < kVoices + kOneShotChannels; ++c)
        n += Mix_Playing(c) ? 1 : 0;
    return n;
}

} // namespace platform
