// A volume slider of the settings page, 0 to 100, kept in the settings store ("SoundVolume" or
// "MusicVolume", 100 when absent) and applied to the scene's player while it is dragged. The
// slider's object is the track; its child "Fill" shows the share, "Knob" sits at its end and
// "Value" reads the number.
#pragma once

#include "platform/engine/Behaviour.h"

#include <string_view>

namespace platform {
class SceneObject;
class UiElement;
class UiText;
} // namespace platform

namespace game {

inline constexpr std::string_view kSoundVolumeKey = "SoundVolume";
inline constexpr std::string_view kMusicVolumeKey = "MusicVolume";

/// The stored volume, 0..100 (a damaged value is clamped).
int storedVolume(bool sound);
/// Stores the volume and applies it to the scene's sound or music player at once.
void setVolume(bool sound, int volume);
/// Applies both stored volumes to the scene's players (at a scene's start).
void applyStoredVolumes();

class VolumeSlider : public platform::Behaviour {
  public:
    bool sound = true;    // the sound player's volume, else the music's
    float width = 300.0f; // of the track, in reference pixels
    int value = 100;      // 0..100

    void start() override;
    /// A touch that begins on the track (or its knob) drags the value until it lifts.
    void update() override;

  private:
    void show();
    int valueAt(float screenX) const;

    platform::SceneObject* m_fill = nullptr;
    platform::SceneObject* m_knob = nullptr;
    platform::UiText* m_text = nullptr;
    int m_finger = -1;
};

} // namespace game
