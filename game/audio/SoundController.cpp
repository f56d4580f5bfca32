/*
 * Plays a scene's short effects through one source on the same object, gated by a flag that is
 * mirrored in the settings store. awake publishes the instance and finds or adds the source;
 * onEnable then restores the flag and the volumes, which reach this player only if awake has run.
 * Effects are clip pointers in two tables filled by useGameClips. Until then an index is logged
 * and dropped, and a hit stays silent.
 */
#include "game/audio/SoundController.h"

#include "game/audio/SoundClips.h"
#include "game/audio/VolumeSlider.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/engine/SceneObject.h"

namespace game {

namespace {
constexpr const char* kSoundKey = "Sound";
} // namespace

void SoundController::awake() {
    s = this;
    audio = getBehaviour<platform::AudioSource>();
    if (!audio)
        audio = &object().addBehaviour<platform::AudioSource>();
}

void SoundController::onEnable() {
    // The key holds the muted state: 1 is off, while 0, another number or no entry is on.
    if (platform::Settings::getInt(kSoundKey, 0) == 1) {
        disableSound();
    } else {
        enableSound();
    }
    applyStoredVolumes();
}

void SoundController::useGameClips() {
    // Cleared first, so a repeated call rebuilds the table instead of appending and shifting every
    // index.
    audioClips.clear();
    audioClips.reserve(sound::kEffectCount);
    for (const sound::EffectClip& effect : sound::kEffectClips)
        audioClips.push_back(&platform::AudioClips::get(effect.clip));
    bloodHits.clear();
    for (std::string_view name : sound::kBloodHits)
        bloodHits.push_back(&platform::AudioClips::get(name));
}

void SoundController::playSound(int index) {
    if (disable)
        return;
    if (index < 0 || index >= static_cast<int>(audioClips.size()) ||
        !audioClips[static_cast<std::size_t>(index)]) {
        platform::log::warn("no sound clip {} (the table holds {})", index, audioClips.size());
        return;
    }
    playSound(*audioClips[static_cast<std::size_t>(index)]);
}

void SoundController::playSound(const platform::AudioClip& clip) {
    if (disable || !audio)
        return;
    audio->playOneShot(clip);
}

void SoundController::playHit() {
    if (disable || bloodHits.empty())
        return;
    // The pick indexes the vector directly, so the upper bound has to be exclusive: four variants
    // give 0 to 3.
    const int pick = platform::Random::range(0, static_cast<int>(bloodHits.size()));
    if (const platform::AudioClip* clip = bloodHits[static_cast<std::size_t>(pick)])
        playSound(*clip);
}

void SoundController::disableSound() {
    platform::Settings::setInt(kSoundKey, 1);
    disable = true;
}

void SoundController::enableSound() {
    platform::Settings::setInt(kSoundKey, 0);
    disable = false;
}

} // namespace game
