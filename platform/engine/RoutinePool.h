// The coroutine frame pool behind Routine (see RoutinePool.cpp): what the engine fills ahead.
#pragma once

#include <cstddef>

namespace platform::detail {

/// Makes sure every size class up to `upToBytes` holds at least `framesPerClass` free frames, so
/// the first routines of a kind started in the middle of a running scene take a
/// recycled frame instead of a new one. Frames never leave the pool.
void reserveRoutineFrames(std::size_t framesPerClass, std::size_t upToBytes);

} // namespace platform::detail
