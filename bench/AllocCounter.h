// Counts heap allocations in the benchmark binary, so a frame benchmark can report allocations
// per frame (which must be 0 in steady state). Both doors to the heap are counted: operator new
// (the game's C++ code) and malloc, calloc, realloc and the aligned forms, which the program
// defines over the C library's so the libraries' own allocations (SDL's, Box2D's) show too.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdint>

namespace bench {

/// Allocations through operator new since the program started.
std::uint64_t newCount();
/// Allocations through the C allocation functions since the program started (not counting
/// those made for operator new).
std::uint64_t mallocCount();
/// Both together.
inline std::uint64_t allocationCount() {
    return newCount() + mallocCount();
}

/// Counts the allocations made while it lives.
class AllocScope {
  public:
    AllocScope() : m_news(newCount()), m_mallocs(mallocCount()) {}
    std::uint64_t news() const { return newCount() - m_news; }
    std::uint64_t mallocs() const { return mallocCount() - m_mallocs; }
    std::uint64_t count() const { return news() + mallocs(); }

  private:
    std::uint64_t m_news;
    std::uint64_t m_mallocs;
};

/// Allocations summed over the frames of a benchmark, reported per frame: allocs_per_frame (all),
/// new_per_frame (operator new) and malloc_per_frame (the C functions).
class AllocTally {
  public:
    void add(const AllocScope& scope) {
        m_news += scope.news();
        m_mallocs += scope.mallocs();
    }
    /// Allocations of both kinds added so far.
    std::uint64_t total() const { return m_news + m_mallocs; }
    /// `frames` defaults to the benchmark's iterations.
    void report(benchmark::State& state, double frames = 0.0) const {
        if (frames <= 0.0)
            frames = static_cast<double>(state.iterations());
        state.counters["allocs_per_frame"] = static_cast<double>(m_news + m_mallocs) / frames;
        state.counters["new_per_frame"] = static_cast<double>(m_news) / frames;
        state.counters["malloc_per_frame"] = static_cast<double>(m_mallocs) / frames;
    }

  private:
    std::uint64_t m_news = 0;
    std::uint64_t m_mallocs = 0;
};

} // namespace bench
