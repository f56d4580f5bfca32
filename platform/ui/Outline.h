// A dark edge around the UI text or image on the same object: the element drawn first in
// effectColor at four offsets of effectDistance (or one, as a drop shadow), then itself on top.
// The outline's alpha follows the element's, so a fading text fades with its outline.
#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace platform {

class Outline : public Behaviour {
  public:
    Color effectColor = Color::hex(0x15121f);
    /// Reference pixels; x to the right, y up.
    Vec2 effectDistance{2.0f, -2.0f};
    /// One copy down-right instead of four around.
    bool shadowOnly = false;
};

} // namespace platform
