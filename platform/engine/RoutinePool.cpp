// Recycling pool for coroutine frames: size classes of 64 bytes, free lists that never shrink,
// so routines started during play allocate nothing once each size has been seen.
#include "platform/engine/RoutinePool.h"

#include "platform/engine/Routine.h"

#include <algorithm>
#include <array>
#include <new>

namespace platform::detail {

namespace {
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 64; // frames up to 4 KiB are pooled

struct FreeNode {
    FreeNode* next;
};

std::array<FreeNode*, kClasses>& freeLists() {
    static std::array<FreeNode*, kClasses> lists{};
    return lists;
}

std::size_t classOf(std::size_t size) {
    return (size + kClassSize - 1) / kClassSize;
}
} // namespace

void* allocateRoutineFrame(std::size_t size) {
    const std::size_t c = classOf(size);
    if (c >= kClasses)
        return ::operator new(size);
    auto& head = freeLists()[c];
    if (head) {
        FreeNode* node = head;
        head = node->next;
        return node;
    }
    return ::operator new(c* kClassSize);
}

void freeRoutineFrame(void* frame, std::size_t size) {
    const std::size_t c = classOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* node = static_cast<FreeNode*>(frame);
    node->next = freeLists()[c];
    freeLists()[c] = node;
}

void reserveRoutineFrames(std::size_t framesPerClass, std::size_t upToBytes) {
    const std::size_t last = std::min(classOf(upToBytes), kClasses - 1);
    for (std::size_t c = 1; c <= last; ++c) {
        std::size_t held = 0;
        for (const FreeNode* n = freeLists()[c]; n && held < framesPerClass; n = n->next)
            ++held;
        for (; held < framesPerClass; ++held)
            freeRoutineFrame(::operator new(c* kClassSize), c * kClassSize);
    }
}

} // namespace platform::detail
