// The looks of an ability button around its cool-down meter: the shade over the icon that
// drains as the meter rises, and the glow of a ready ability.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class UiImage;
}

namespace game {

class MaskingController;

/// A dark cover over the button's face, as tall as the part of the meter still to fill: it
/// hangs from the top of the face (pivot at its top edge) and shrinks toward it. Its meter is the
/// MaskingController on the first child of the same parent.
class CoolDownShade : public platform::Behaviour {
  public:
    float fullHeight = 100.0f; // reference pixels of an empty meter

    /// How much of the meter is filled, 0 to 1 (1 for a full meter).
    static float filled(const MaskingController& meter);

    void start() override;
    void lateUpdate() override;

  private:
    platform::UiImage* m_image = nullptr;
    platform::Ref<MaskingController> m_meter;
};

/// The ready effect: a rim that breathes (alpha and a little scale) while it is on.
class ReadyGlow : public platform::Behaviour {
  public:
    float period = 1.1f; // seconds of one breath

    void start() override;
    void onEnable() override;
    void lateUpdate() override;

  private:
    platform::UiImage* m_image = nullptr;
    float m_age = 0.0f;
};

} // namespace game
