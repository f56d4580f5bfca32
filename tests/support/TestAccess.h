// The engine's test seams: what a test may reset or fake that production code never does. Each
// class names TestAccess a friend, so the seams stay out of the public interface.
#pragma once

#include "platform/audio/AudioClips.h"
#include "platform/core/Config.h"
#include "platform/core/Json.h"
#include "platform/core/Settings.h"
#include "platform/core/Storage.h"

#include <utility>

namespace platform {

struct TestAccess {
    /// Uses `tree` as the configuration, as if loaded from a file.
    static void setConfig(Json tree) { Config::set(std::move(tree)); }
    /// Forgets the configuration, so the next loadIfNeeded reads its file again.
    static void resetConfig() { Config::reset(); }
    /// Forgets every setting in memory; the file is left alone.
    static void resetSettings() { Settings::reset(); }
    /// The next whole-file write stops after half its bytes, as if the process died there.
    static void interruptNextWrite() { Storage::interruptNextWrite(); }
    /// Forgets every clip (sources must not point at them any more).
    static void clearClips() { AudioClips::clear(); }
};

} // namespace platform
