#pragma once

#include <cstddef>

namespace alloc_test {

// This thread's allocations through the global operator new so far (std::string, std::vector, std::any's
// heap room, std::function ...), and the largest block asked for since the last ResetLargest.
long long AllocationsSoFar();
std::size_t LargestBlock();
void ResetLargest();

}  // namespace alloc_test
