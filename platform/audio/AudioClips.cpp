/*
 * Keeps the clips in one process-wide deque, with a name index pointing into it, and fills in
 * those that worker threads are still making. Adding either stores a finished clip or puts an
 * empty placeholder under the name and queues a future for it. collectReady() later moves each
 * result into its placeholder, so the address handed out at first stays right, and passes it to
 * the current backend. Nothing here takes a lock: a worker started here runs only the recipe and
 * the backend's convert(), never the library.
 */
#include "platform/audio/AudioClips.h"

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"

#include <chrono>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace platform {

namespace {
/// A clip made on a worker thread, with what the backend it was converted for made of it.
struct Arrival {
    AudioClip clip;
    // Only compared by address when the clip is collected, never dereferenced there.
    const AudioBackend* convertedFor = nullptr;
    std::unique_ptr<PreparedClip> prepared;
};

/// One of the two is valid: a bare clip to come, or an arrival made by addPending(name, make).
struct PendingClip {
    AudioClip* slot;
    std::future<AudioClip> clip;
    std::future<Arrival> arrival;
    // Lets waitForConversions() find the entries whose worker uses a given backend; null for a
    // bare future or when no backend was running.
    const AudioBackend* convertingFor = nullptr;

    // Polls with a zero timeout, so it does not block. An entry with neither future valid counts
    // as ready, which lets collectReady() drop it instead of keeping it for good.
    bool ready() const {
        const auto now = std::chrono::seconds(0);
        if (clip.valid())
            return clip.wait_for(now) == std::future_status::ready;
        return !arrival.valid() || arrival.wait_for(now) == std::future_status::ready;
    }
    void wait() const {
        if (clip.valid())
            clip.wait();
        if (arrival.valid())
            arrival.wait();
    }
};

struct Library {
    std::deque<AudioClip> clips; // a deque never moves what it holds
    std::map<std::string, const AudioClip*, std::less<>> byName;
    std::set<std::string, std::less<>> reportedMissing;
    std::vector<PendingClip> pending;
};

Library& library() {
    static Library lib;
    return lib;
}

const AudioClip& emptyClip() {
    static const AudioClip empty;
    return empty;
}
} // namespace

const AudioClip& AudioClips::add(AudioClip clip) {
    Library& lib = library();
    if (const AudioClip* existing = find(clip.name())) {
        log::warn("audio: a clip called \"{}\" already exists; keeping the first", clip.name());
        return *existing;
    }
    // From here on the name has to come from the stored clip, as the parameter has been moved
    // from.
    const AudioClip& stored = lib.clips.emplace_back(std::move(clip));
    lib.byName.emplace(stored.name(), &stored);
    if (Audio* audio = Audio::current())
        audio->backend().prepare(stored);
    return stored;
}

const AudioClip& AudioClips::get(std::string_view name) {
    if (const AudioClip* clip = find(name))
        return *clip;
    Library& lib = library();
    // insert() reports true only for a new name, so asking for the same missing clip every frame
    // logs one line.
    if (lib.reportedMissing.insert(std::string(name)).second)
        log::warn("audio: no clip called \"{}\"; it plays as silence", name);
    return emptyClip();
}

const AudioClip* AudioClips::find(std::string_view name) {
    const Library& lib = library();
    const auto it = lib.byName.find(name);
    return it == lib.byName.end() ? nullptr : it->second;
}

std::vector<const AudioClip*> AudioClips::all() {
    std::vector<const AudioClip*> out;
    for (const AudioClip& clip : library().clips)
        out.push_back(&clip);
    return out;
}

namespace {
/// The placeholder of a clip to come, or nullptr (logged) when the name is taken.
AudioClip* addPlaceholder(std::string name) {
    if (AudioClips::find(name)) {
        log::warn("audio: a clip called \"{}\" already exists; keeping the first", name);
        return nullptr;
    }
    Library& lib = library();
    // The rate and channel count are fillers that the finished clip overwrites. The placeholder's
    // id goes the same way: the move assignment brings in the id of the made clip.
    AudioClip& slot = lib.clips.emplace_back(AudioClip(std::move(name), 44100, 1, {}));
    lib.byName.emplace(slot.name(), &slot);
    return &slot;
}
} // namespace

const AudioClip& AudioClips::addPending(std::string name, std::future<AudioClip> clip) {
    AudioClip* slot = addPlaceholder(name);
    if (!slot) {
        // Waiting on a future without shared state is undefined, hence the check.
        if (clip.valid())
            clip.wait();
        return *find(name);
    }
    library().pending.push_back({slot, std::move(clip), {}, nullptr});
    return *slot;
}

const AudioClip& AudioClips::addPending(std::string name, std::function<AudioClip()> make) {
    AudioClip* slot = addPlaceholder(name);
    if (!slot)
        return *find(name);
    // The backend is the game thread's; its convert() is the one part any thread may call.
    const AudioBackend* backend = Audio::current() ? &Audio::current()->backend() : nullptr;
    // The task owns the recipe but holds the backend by plain pointer, so that backend must stay
    // alive until the task is done. An exception from either step is kept in the future and thrown
    // again by get() in collectReady().
    auto arrival = std::async(std::launch::async, [make = std::move(make), backend] {
        Arrival made{make(), backend, nullptr};
        if (backend)
            made.prepared = backend->convert(made.clip);
        return made;
    });
    library().pending.push_back({slot, {}, std::move(arrival), backend});
    return *slot;
}

bool AudioClips::isPending(const AudioClip& clip) {
    for (const PendingClip& p : library().pending)
        if (p.slot == &clip)
            return true;
    return false;
}

int AudioClips::collectReady() {
    Library& lib = library();
    int arrived = 0;
    // The index moves on only past entries that are not ready. Erasing entry 1 of 3 shifts the
    // last one into place 1, which the next round then looks at.
    for (std::size_t i = 0; i < lib.pending.size();) {
        PendingClip& p = lib.pending[i];
        if (!p.ready()) {
            ++i;
            continue;
        }
        Arrival a;
        // A failed recipe leaves the local clip empty, so its entry is still removed below and the
        // other entries get their turn.
        try {
            if (p.clip.valid())
                a.clip = p.clip.get();
            else if (p.arrival.valid())
                a = p.arrival.get();
        } catch (const std::exception& e) {
            log::error("audio: making \"{}\" failed ({}); it plays as silence", p.slot->name(), e.what());
        }
        AudioClip& made = a.clip;
        if (made.empty()) {
            // Nothing arrived (logged above, or the recipe made silence): the placeholder stays.
        } else if (made.name() == p.slot->name()) {
            *p.slot = std::move(made);
            // The slot now carries the made clip's id, so a backend that stores its data by id
            // finds it again through the reference callers hold.
            if (Audio* audio = Audio::current()) {
                // Converted for another backend (the sound was reopened meanwhile): made again here.
                if (a.convertedFor != &audio->backend())
                    a.prepared.reset();
                audio->backend().adopt(*p.slot, std::move(a.prepared));
            }
            ++arrived;
        } else {
            // A recipe that names its clip differently is a bug; the placeholder stays silent.
            log::error("audio: the clip made for \"{}\" is called \"{}\"; it plays as silence",
                       p.slot->name(), made.name());
        }
        lib.pending.erase(lib.pending.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return arrived;
}

void AudioClips::waitForPending() {
    for (const PendingClip& p : library().pending)
        p.wait();
    collectReady();
}

// Entries made from a bare future have no backend noted and are not waited for, though the
// collection at the end takes them too if they are ready.
void AudioClips::waitForConversions(const AudioBackend& backend) {
    bool any = false;
    for (const PendingClip& p : library().pending)
        if (p.convertingFor == &backend) {
            p.wait();
            any = true;
        }
    if (any)
        collectReady();
}

void AudioClips::clear() {
    // Pending entries point at slots in the deque, so they have to be gone before the clips are.
    waitForPending();
    Library& lib = library();
    lib.byName.clear();
    lib.clips.clear();
    lib.reportedMissing.clear();
}

} // namespace platform
