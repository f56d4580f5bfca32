#include "platform/audio/AudioClips.h"

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"

#include <chrono>
#include <deque>
#include <exception>
#include <map>
#include <set>
#include <string>

namespace platform {

namespace {
struct PendingClip {
    AudioClip* slot;
    std::future<AudioClip> clip;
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

const AudioClip& AudioClips::addPending(std::string name, std::future<AudioClip> clip) {
    Library& lib = library();
    if (const AudioClip* existing = find(name)) {
        log::warn("audio: a clip called \"{}\" already exists; keeping the first", name);
        if (clip.valid())
            clip.wait();
        return *existing;
    }
    AudioClip& slot = lib.clips.emplace_back(AudioClip(std::move(name), 44100, 1, {}));
    lib.byName.emplace(slot.name(), &slot);
    lib.pending.push_back({&slot, std::move(clip)});
    return slot;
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
    for (std::size_t i = 0; i < lib.pending.size();) {
        PendingClip& p = lib.pending[i];
        if (p.clip.valid() && p.clip.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        AudioClip made;
        try {
            if (p.clip.valid())
                made = p.clip.get();
        } catch (const std::exception& e) {
            log::error("audio: making \"{}\" failed ({}); it plays as silence", p.slot->name(), e.what());
        }
        if (made.empty()) {
            // Nothing arrived (logged above, or the recipe made silence): the placeholder stays.
        } else if (made.name() == p.slot->name()) {
            *p.slot = std::move(made);
            if (Audio* audio = Audio::current())
                audio->backend().prepare(*p.slot);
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
    for (PendingClip& p : library().pending)
        if (p.clip.valid())
            p.clip.wait();
    collectReady();
}

void AudioClips::clear() {
    waitForPending();
    Library& lib = library();
    lib.byName.clear();
    lib.clips.clear();
    lib.reportedMissing.clear();
}

} // namespace platform
