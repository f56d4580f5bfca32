// The per-scene singletons an enemy uses (game state, pools, sound, rewards) exist only in level
// scenes. An enemy that finds one missing logs that once and skips what it would have done.
#pragma once

#include "platform/engine/Ref.h"

#include <string_view>

namespace game {

/// Logs, once per run for each `what` (a literal), that the scene lacks it.
void reportMissingOnce(std::string_view what);
/// Forgets what was reported (tests start each scene afresh).
void resetMissingReports();

/// The singleton behind `ref`, or null after reportMissingOnce(what).
template <class T> T* levelSingleton(const platform::Ref<T>& ref, std::string_view what) {
    if (T* found = ref.get())
        return found;
    reportMissingOnce(what);
    return nullptr;
}

} // namespace game
