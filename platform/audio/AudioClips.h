// The clip library: every clip of the game by name ("effects/click", "music/menu"). Clips are added
// once at start-up and live until the program ends, so references to them never dangle.
//
// A clip can also be added while it is still being made on a worker thread (the music of a
// windowed run, so the first screen does not wait for it): until it arrives it reads as an empty
// clip of its name, which plays as silence; collectReady() moves it into the same place on the
// game thread, so everyone holding the reference gets the finished clip.
#pragma once

#include "platform/audio/AudioClip.h"

#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioBackend;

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

    /// Adds `name` now and fills it in with what `clip` delivers at a later collectReady(). A name
    /// that already exists is refused like add() (the future is still waited for, not leaked).
    static const AudioClip& addPending(std::string name, std::future<AudioClip> clip);
    /// Adds `name` now and makes it with `make` on a thread of its own, which then converts it
    /// for the running backend too (AudioBackend::convert), so the collectReady() that fills it
    /// in only moves the finished clip into place. Refused like addPending(name, future).
    static const AudioClip& addPending(std::string name, std::function<AudioClip()> make);
    /// True while `clip` is a placeholder waiting for its samples.
    static bool isPending(const AudioClip& clip);
    /// Moves the clips that have arrived into their places and readies them on the backend. Game
    /// thread only; cheap when nothing is pending. Returns how many arrived.
    static int collectReady();
    /// Waits for every pending clip, then collects them.
    static void waitForPending();
    /// Waits for the pending clips being converted for `backend` (a backend must outlive the
    /// conversions it was asked for), then collects what has arrived.
    static void waitForConversions(const AudioBackend& backend);

  private:
    friend struct TestAccess; // tests/support/TestAccess.h
    /// Forgets every clip (sources must not point at them any more).
    static void clear();
};

} // namespace platform
