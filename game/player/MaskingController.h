// The cool-down meter of an ability button: a mask that rises one step for each second that has
// passed, and tells its button when it is full.
//
// The mask is the first child of the button's second child, so the button is its grandparent.
// A step needs more than one whole second, and the meter is full only when the mask lies strictly
// above endPosY: a meter whose steps land exactly on endPosY takes one step more than `timer`
// (0 to 8 in 4 steps fills on the fifth, about 5 s after the reset).
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace game {

class MaskingController : public platform::Behaviour {
  public:
    /// Below this the number of steps is taken as this, with one log line: a reload time of 0 or
    /// less (or not a number) would make an endless or backwards meter.
    static constexpr float kMinTimer = 0.1f;
    /// The rise of a step on a meter without height (its end at its start), so that it fills.
    static constexpr float kMinOffset = 0.001f;

    /// The mask's local position as the meter keeps it (x, y, z; the fourth part plays no role).
    float pos[4] = {0, 0, 0, 0};
    float startPosY = 0.0f; // local y of an empty meter
    float endPosY = 0.0f;   // local y of a full meter, above startPosY
    float timer = 10.0f;    // steps to fill; the button sets it to the ability's reloadTime
    float offsetY = 0.0f;   // rise of one step
    bool locked = false;    // the meter never fills
    float seconds = 0.0f;   // collected toward the next step
    bool full = false;

    /// Empties the meter: the mask back at startPosY and the rise of a step worked out again.
    void reset();

    /// Takes the authored local position and empties the meter.
    void start() override;
    /// One step each time more than a second has been collected; fills the meter past endPosY.
    void lateUpdate() override;

  private:
    void applyPosition();
    void fill();

    bool m_reportedTimer = false;
    bool m_reportedSpan = false;
};

} // namespace game
