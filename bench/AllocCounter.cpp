/*
 * Replaces the C allocation functions and operator new and delete for the whole program, counts
 * the allocating calls and hands the work to glibc. The two counters never overlap, because
 * operator new goes straight to glibc's own names and not through the malloc defined here. Frees
 * are not counted, and since every block comes from the same heap, each form of delete releases it
 * in the same way, whatever its size or alignment.
 */
#include "bench/AllocCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <new>

// glibc's allocator under its own names: the definitions below replace malloc and friends for
// the whole program (shared libraries included) and forward here.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t align, std::size_t size);
void __libc_free(void* p);
}

namespace {
// Constant-initialized, so both counters are ready for allocations made before dynamic
// initializers run.
std::atomic<std::uint64_t> g_news{0};
std::atomic<std::uint64_t> g_mallocs{0};

// Runs inside malloc, so it must not allocate: that would call malloc again without end. Relaxed
// order is enough, since only the totals matter.
void countMalloc() {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
}

void* countedNew(std::size_t size) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    // Zero becomes one byte because malloc(0) may return null, which would be taken here for a
    // failure.
    if (void* p = __libc_malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* countedAlignedNew(std::size_t size, std::align_val_t align) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    if (void* p = __libc_memalign(static_cast<std::size_t>(align), size ? size : 1))
        return p;
    throw std::bad_alloc();
}
} // namespace

std::uint64_t bench::newCount() {
    return g_news.load(std::memory_order_relaxed);
}

std::uint64_t bench::mallocCount() {
    return g_mallocs.load(std::memory_order_relaxed);
}

extern "C" {
void* malloc(std::size_t size) {
    countMalloc();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    countMalloc();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    countMalloc();
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
void* memalign(std::size_t align, std::size_t size) {
    countMalloc();
    return __libc_memalign(align, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) {
    countMalloc();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
    // An alignment of 24 is refused, since 24 & 23 is 16; 32 passes, since 32 & 31 is 0. A refused
    // call is not counted and leaves *out untouched.
    if (align < sizeof(void*) || (align & (align - 1)) != 0)
        return EINVAL;
    countMalloc();
    void* p = __libc_memalign(align, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
}

void* operator new(std::size_t size) {
    return countedNew(size);
}
void* operator new[](std::size_t size) {
    return countedNew(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return countedAlignedNew(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return countedAlignedNew(size, a);
}
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
