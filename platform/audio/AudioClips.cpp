#include "platform/audio/AudioClips.h"

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"

#include <deque>
#include <map>
#include <set>
#include <string>

namespace platform {

namespace {
struct Library {
    std::deque<AudioClip> clips; // a deque never moves what it holds
    std::map<std::string, const AudioClip*, std::less<>> byName;
    std::set<std::string, std::less<>> reportedMissing;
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

void AudioClips::clear() {
    Library& lib = library();
    lib.byName.clear();
    lib.clips.clear();
    lib.reportedMissing.clear();
}

} // namespace platform
