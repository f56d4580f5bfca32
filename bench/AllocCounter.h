// Counts heap allocations made through operator new in the benchmark binary, so a frame
// benchmark can report allocations per frame (which must be 0 in steady state).
#pragma once

#include <cstdint>

namespace bench {

/// Allocations made since the program started.
std::uint64_t allocationCount();

/// Counts the allocations made while it lives.
class AllocScope {
  public:
    AllocScope() : m_start(allocationCount()) {}
    std::uint64_t count() const { return allocationCount() - m_start; }

  private:
    std::uint64_t m_start;
};

} // namespace bench
