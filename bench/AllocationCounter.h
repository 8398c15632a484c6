#pragma once

#include <cstdint>

namespace vs::bench {

// Number of C++ heap allocations so far in this process (operator new is replaced in the bench binary).
uint64_t Allocations();

}  // namespace vs::bench
