/*
 * Stands in for a sound device by logging playback calls and simulating voices on a clock built
 * from the frame time. A voice id pairs a slot with a generation, and find() turns it back into
 * the slot or null, so an id from an earlier use of the slot does nothing. No timer ends a voice
 * when its clip runs out; settle() works that out when a voice is started, paused or queried.
 */
#include "platform/audio/SilentAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/Time.h"

namespace platform {

std::string_view AudioCall::clipName() const {
    return clip ? std::string_view(clip->name()) : std::string_view();
}

SilentAudioBackend::SilentAudioBackend() : m_lastFrameTime(Time::unscaledTime) {
    m_calls.reserve(kMaxCalls);
}

double SilentAudioBackend::now() {
    // The frame clock restarts with each engine; only its forward steps count.
    const float t = Time::unscaledTime;
    // A smaller reading adds nothing and becomes the new base: readings of 5.0, 5.5, 0.0 and 0.25
    // add 0.5, 0 and 0.25.
    if (t > m_lastFrameTime)
        m_clock += static_cast<double>(t - m_lastFrameTime);
    m_lastFrameTime = t;
    return m_clock;
}

void SilentAudioBackend::record(const AudioCall& call) {
    // At 4096 calls the first 2048 go, and the new one makes 2049. Dropping half at once spares
    // shifting the list on every later call.
    if (m_calls.size() == kMaxCalls)
        m_calls.erase(m_calls.begin(), m_calls.begin() + static_cast<std::ptrdiff_t>(kMaxCalls / 2));
    m_calls.push_back(call);
}

SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId voice) {
    if (voice.slot < 0 || voice.slot >= kVoices)
        return nullptr;
    Voice& v = m_voices[static_cast<std::size_t>(voice.slot)];
    // A voice that has ended still matches until its slot is taken again, so stopping it or
    // changing its volume is still recorded.
    return v.generation == voice.generation ? &v : nullptr;
}

void SilentAudioBackend::settle(Voice& v) {
    if (v.state != VoiceState::playing || v.loop || !v.clip)
        return;
    // Earlier runs plus the current one: a 2 s clip paused after 1.5 s ends 0.5 s after it
    // resumes.
    if (v.played + (now() - v.runStart) >= static_cast<double>(v.clip->length()))
        v.state = VoiceState::stopped;
}

namespace {
struct SilentConversion : PreparedClip {
    std::thread::id thread = std::this_thread::get_id();
};
} // namespace

void SilentAudioBackend::prepare(const AudioClip&) {
    ++m_prepared;
}

std::unique_ptr<PreparedClip> SilentAudioBackend::convert(const AudioClip& clip) const {
    if (clip.empty())
        return nullptr;
    return std::make_unique<SilentConversion>();
}

void SilentAudioBackend::adopt(const AudioClip& clip, std::unique_ptr<PreparedClip> prepared) {
    // Also null when convert() gave null for an empty clip; that clip then counts as prepared but
    // not as adopted.
    const auto* made = dynamic_cast<const SilentConversion*>(prepared.get());
    if (!made) {
        prepare(clip);
        return;
    }
    ++m_prepared;
    ++m_adopted;
    m_lastConvertedOn = made->thread;
}

void SilentAudioBackend::playOneShot(const AudioClip& clip, float volume) {
    record(
        {.kind = AudioCall::Kind::oneShot, .clip = &clip, .volume = volume, .muted = m_muted, .voice = {}});
}

VoiceId SilentAudioBackend::startVoice(const AudioClip& clip, bool loop, float volume) {
    for (std::size_t i = 0; i < m_voices.size(); ++i) {
        Voice& v = m_voices[i];
        // Frees the slot if its clip has run out; a paused voice keeps its slot.
        settle(v);
        if (v.state != VoiceState::stopped)
            continue;
        // The raised generation stops earlier ids for this slot from matching.
        v = {.clip = &clip,
             .generation = v.generation + 1,
             .state = VoiceState::playing,
             .loop = loop,
             .played = 0.0,
             .runStart = now()};
        const VoiceId id{static_cast<int>(i), v.generation};
        record({.kind = AudioCall::Kind::start, .clip = &clip, .volume = volume, .loop = loop, .voice = id});
        return id;
    }
    // Every slot is playing or paused: no voice is cut off and nothing is recorded.
    return {};
}

void SilentAudioBackend::stopVoice(VoiceId voice) {
    Voice* v = find(voice);
    if (!v)
        return;
    record({.kind = AudioCall::Kind::stop, .clip = v->clip, .voice = voice});
    v->state = VoiceState::stopped;
}

void SilentAudioBackend::pauseVoice(VoiceId voice) {
    Voice* v = find(voice);
    if (!v)
        return;
    // A clip that has already run out must become stopped first, or the pause would hold it as
    // paused.
    settle(*v);
    if (v->state != VoiceState::playing)
        return;
    record({.kind = AudioCall::Kind::pause, .clip = v->clip, .voice = voice});
    v->played += now() - v->runStart;
    v->state = VoiceState::paused;
}

void SilentAudioBackend::resumeVoice(VoiceId voice) {
    Voice* v = find(voice);
    if (!v || v->state != VoiceState::paused)
        return;
    record({.kind = AudioCall::Kind::resume, .clip = v->clip, .voice = voice});
    // A new run starts here, so the time spent paused is not counted.
    v->runStart = now();
    v->state = VoiceState::playing;
}

void SilentAudioBackend::setVoiceVolume(VoiceId voice, float volume) {
    Voice* v = find(voice);
    if (!v)
        return;
    record({.kind = AudioCall::Kind::volume, .clip = v->clip, .volume = volume, .voice = voice});
}

VoiceState SilentAudioBackend::voiceState(VoiceId voice) {
    Voice* v = find(voice);
    if (!v)
        return VoiceState::stopped;
    settle(*v);
    return v->state;
}

void SilentAudioBackend::setMuted(bool muted) {
    if (muted == m_muted)
        return;
    m_muted = muted;
    record({.kind = AudioCall::Kind::mute, .muted = muted, .voice = {}});
}

int SilentAudioBackend::oneShotCount(std::string_view clipName) const {
    int n = 0;
    for (const AudioCall& c : m_calls)
        if (c.kind == AudioCall::Kind::oneShot && c.clipName() == clipName)
            ++n;
    return n;
}

} // namespace platform
