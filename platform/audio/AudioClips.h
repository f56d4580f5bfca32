// The clip library: every clip of the game by name ("effects/click", "music/menu"). Clips are added
// once at start-up and live until the program ends, so references to them never dangle.
#pragma once

#include "platform/audio/AudioClip.h"

#include <string_view>
#include <vector>

namespace platform {

class AudioClips {
  public:
    /// Adds a clip and makes it ready on the running backend. A second clip of the same name is
    /// refused (logged): the first one stays, since sources may already point at it.
    static const AudioClip& add(AudioClip clip);
    /// The clip called `name`; an unknown name is logged once and reads as the empty clip, which
    /// plays as silence.
    static const AudioClip& get(std::string_view name);
    /// The clip called `name`, or nullptr, without a log line.
    static const AudioClip* find(std::string_view name);
    static bool has(std::string_view name) { return find(name) != nullptr; }
    /// Every clip, in the order they were added.
    static std::vector<const AudioClip*> all();

  private:
    friend struct TestAccess; // tests/support/TestAccess.h
    /// Forgets every clip (sources must not point at them any more).
    static void clear();
};

} // namespace platform
