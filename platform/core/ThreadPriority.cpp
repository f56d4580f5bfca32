#include "platform/core/ThreadPriority.h"

#include <algorithm>

#if defined(__linux__)
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace platform {

#if defined(__linux__)
namespace {
// On Linux the nice value belongs to each thread, named by its thread id.
id_t thisThread() {
    return static_cast<id_t>(::syscall(SYS_gettid));
}
} // namespace

int threadNiceness() {
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, thisThread());
    return errno == 0 ? nice : 0;
}

void runThisThreadInBackground() {
    constexpr int kWeakest = 19;
    ::setpriority(PRIO_PROCESS, thisThread(), std::min(threadNiceness() + kBackgroundNiceness, kWeakest));
}
#else
int threadNiceness() {
    return 0;
}

void runThisThreadInBackground() {}
#endif

} // namespace platform
