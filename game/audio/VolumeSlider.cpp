/*
 * Turns a finger's place on a track into a volume, applies it to the sound or music source and
 * keeps it in the settings store. During a drag, update changes just the live volume and the
 * picture; setVolume writes the store when the touch ends or is cancelled. Scene start and slider
 * both read through storedVolume, so they agree on the clamped number. A player that is absent is
 * skipped without an error.
 */
#include "game/audio/VolumeSlider.h"

#include "game/audio/MusicController.h"
#include "game/audio/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Settings.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {
constexpr int kFullVolume = 100;
// The track is thin; a finger gets this many reference pixels above and below it.
constexpr float kGrabMargin = 28.0f;

std::string key(bool sound) {
    return std::string(sound ? kSoundVolumeKey : kMusicVolumeKey);
}

void applyVolume(bool sound, int volume) {
    // The source takes a share, so a stored 45 is applied as 0.45.
    const float v = static_cast<float>(volume) / static_cast<float>(kFullVolume);
    if (sound) {
        if (SoundController* s = SoundController::s.get(); s && s->audio)
            s->audio->setVolume(v);
    } else if (MusicController* m = MusicController::s.get(); m && m->audio) {
        m->audio->setVolume(v);
    }
}
} // namespace

int storedVolume(bool sound) {
    return std::clamp(platform::Settings::getInt(key(sound), kFullVolume), 0, kFullVolume);
}

void setVolume(bool sound, int volume) {
    volume = std::clamp(volume, 0, kFullVolume);
    // Skips the write when nothing changes. An absent key reads as 100, so setting 100 on a fresh
    // store leaves it absent.
    if (platform::Settings::getInt(key(sound), kFullVolume) != volume)
        platform::Settings::setInt(key(sound), volume);
    applyVolume(sound, volume);
}

void applyStoredVolumes() {
    applyVolume(true, storedVolume(true));
    applyVolume(false, storedVolume(false));
}

void VolumeSlider::start() {
    m_fill = object().findChild("Fill");
    m_knob = object().findChild("Knob");
    if (platform::SceneObject* v = object().findChild("Value"))
        m_text = v->getBehaviour<platform::UiText>();
    value = storedVolume(sound);
    show();
}

int VolumeSlider::valueAt(float screenX) const {
    // The position is the track's centre and width must be positive. With centre 640 and width
    // 300, left is 490, so a touch at 565 gives 75 / 300 = 0.25, a value of 25. Touches past
    // either end clamp to 0 or 100.
    const float left = transform().position().x - width * 0.5f;
    const float share = std::clamp((screenX - left) / width, 0.0f, 1.0f);
    return static_cast<int>(std::lround(share * static_cast<float>(kFullVolume)));
}

void VolumeSlider::update() {
    for (const platform::Touch& t : platform::Input::touches()) {
        // Only a free slider (-1) takes a finger, so a second touch cannot steal the drag. The
        // code below runs for the same touch, so the value jumps to the point at once.
        if (m_finger < 0 && t.phase == platform::TouchPhase::began) {
            const platform::Vec3 c = transform().position();
            if (std::abs(t.position.x - c.x) <= width * 0.5f + kGrabMargin &&
                std::abs(t.position.y - c.y) <= kGrabMargin)
                m_finger = t.fingerId;
        }
        if (t.fingerId != m_finger)
            continue;
        const int v = valueAt(t.position.x);
        if (v != value) {
            value = v;
            applyVolume(sound, value);
            show();
        }
        if (t.phase == platform::TouchPhase::ended || t.phase == platform::TouchPhase::canceled) {
            // Stored once the finger lifts: the settings file is written through on each change.
            setVolume(sound, value);
            m_finger = -1;
        }
    }
}

void VolumeSlider::show() {
    const float share = static_cast<float>(value) / static_cast<float>(kFullVolume);
    if (m_fill)
        m_fill->transform().setLocalScale({share, 1, 1});
    // Local x is 0 at the track's centre: a value of 25 on a width of 300 puts the knob at -75.
    if (m_knob)
        m_knob->transform().setLocalPosition({-width * 0.5f + share * width, 0, 0});
    if (m_text)
        m_text->setText(value);
}

} // namespace game
