// Work that no screen waits for yet (a later scene's music, the pictures the first screens do not
// show) runs on threads that yield to the game thread. With cores to spare it makes no
// difference; on a machine of one or two cores it would otherwise slow the start.
#pragma once

namespace platform {

/// Lowers the calling thread's scheduling priority for good (on Linux its nice value, by
/// kBackgroundNiceness, at most to the weakest): an unprivileged thread cannot raise it again, so
/// call it only on a thread of the work's own. Threads it starts afterwards inherit it.
void runThisThreadInBackground();
/// The calling thread's nice value (0 where there is none).
int threadNiceness();

inline constexpr int kBackgroundNiceness = 10;

} // namespace platform
