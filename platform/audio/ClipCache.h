// Synthesized clips kept on disk between runs, so a start after the first one reads the sounds
// instead of making them again (seconds of work at start-up otherwise).
//
// A clip is one file in the cache folder, stamped with a key that changes with every build of
// the program that made it (a rebuilt recipe can never be read back stale) and closed by a
// SHA-256 of its bytes. A file that is missing, of another build, torn or damaged is simply made
// afresh and rewritten; a damaged one is logged. Writes go to a temporary file of their own and
// are renamed into place, so several programs can fill the same cache at once.
#pragma once

#include "platform/audio/AudioClip.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ClipCache {
  public:
    /// A cache in `folder` (made when first written) for clips of the build named by `key`. Files
    /// are named for their `owner` (the program's path), so two programs sharing the folder (the
    /// game and a test program, two installed copies) keep a set each instead of replacing each
    /// other's, while a rebuilt program replaces its own.
    ClipCache(std::filesystem::path folder, std::string key, std::string_view owner = {});

    /// $NIGHTGUARD_CACHE_DIR, else $XDG_CACHE_HOME/nightguard/sound, else ~/.cache/nightguard/sound;
    /// nothing when none can be named.
    static std::optional<std::filesystem::path> defaultFolder();
    /// A key for the running program: its file's path, size and modification time. Empty when
    /// the program's file cannot be looked at, in which case nothing should be cached.
    static std::string keyOfThisProgram();
    /// The running program's path (empty when unknown).
    static std::string pathOfThisProgram();
    /// A key of keyOfThisProgram's form whose program file no longer exists: what that build
    /// kept can go. False for a key of any other form, which is not ours to judge.
    static bool keyOfAGoneProgram(std::string_view key);

    /// The clip kept under `slot`, or nothing (a damaged file is logged). `expectedName`, when not
    /// empty, must match the clip's name.
    std::optional<AudioClip> load(std::string_view slot, std::string_view expectedName = {}) const;
    /// Keeps `clip` under `slot`; false (logged once per cache) when it cannot be written.
    bool save(std::string_view slot, const AudioClip& clip) const;

  private:
    std::filesystem::path fileOf(std::string_view slot) const;

    std::filesystem::path m_folder;
    std::string m_key;
    std::string m_prefix; // from the owner: empty, or eight hex digits and a dash
    // Shared by the copies of this cache (the clips are saved from worker threads).
    std::shared_ptr<std::atomic<bool>> m_saidUnwritable = std::make_shared<std::atomic<bool>>(false);
};

} // namespace platform
