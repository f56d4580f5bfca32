// Recycling pool for coroutine frames: size classes of 64 bytes, free lists that never shrink,
// so routines started during play allocate nothing once each size has been seen.
#include "platform/engine/Routine.h"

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

} // namespace platform::detail
