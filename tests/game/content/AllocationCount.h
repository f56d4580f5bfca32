// Counts heap allocations in this test program, so a test can show that a frame allocates
// nothing. Ordinary builds replace the global operator new; under AddressSanitizer, whose own
// operator new must stay in place, its malloc hook counts instead — every malloc, C libraries'
// included, so only the ordinary build's count speaks for the game's own code.
#pragma once

#include <cstdint>

namespace testsupport {

/// Allocations made since the program started.
std::uint64_t allocationCount();

/// Counts the allocations made while it lives.
class AllocationScope {
  public:
    AllocationScope() : m_start(allocationCount()) {}
    std::uint64_t count() const { return allocationCount() - m_start; }

  private:
    std::uint64_t m_start;
};

} // namespace testsupport
