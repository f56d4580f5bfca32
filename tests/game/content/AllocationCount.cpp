/*
 * Keeps one process-wide count of heap allocations, which allocationCount() reads. In an ordinary
 * build the replaced operator new forms feed it through two helpers built on malloc and
 * aligned_alloc, and the matching delete forms hand the block back with free. When
 * __SANITIZE_ADDRESS__ is defined, a hook on malloc feeds the same counter and the operators are
 * left alone.
 */
#include "tests/game/content/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime's allocator interface (its header is not always installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {
// Constant-initialised, so allocations made by static initialisers before main already find it at
// zero.
std::atomic<std::uint64_t> g_allocations{0};
} // namespace

std::uint64_t testsupport::allocationCount() {
    // Relaxed order is enough: the number stands alone and publishes no other memory.
    return g_allocations.load(std::memory_order_relaxed);
}

#if defined(__SANITIZE_ADDRESS__)

namespace {
void countMalloc(const volatile void*, std::size_t) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}
// The hooks are installed as a pair; a free never lowers the count.
void ignoreFree(const volatile void*) {}

// Installed before main, so every allocation of the tests is seen.
const int g_hooks = __sanitizer_install_malloc_and_free_hooks(countMalloc, ignoreFree);
} // namespace

#else

namespace {
void* countedAlloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here, so zero bytes become
    // one.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* countedAlignedAlloc(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc takes a multiple of the alignment: 20 bytes at 16 become 35 / 16 * 16 = 32.
    // Size 0 rounds to 0 and then asks for one whole alignment unit.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return countedAlloc(size);
}
void* operator new[](std::size_t size) {
    return countedAlloc(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return countedAlignedAlloc(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return countedAlignedAlloc(size, a);
}
void operator delete(void* p) noexcept {
    // free takes blocks from malloc and aligned_alloc alike, so the aligned deletes need no path
    // of their own.
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

#endif
