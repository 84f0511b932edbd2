// The replacement global operator new and delete of this test program. In a file of their own, so the
// compiler never inlines them into a caller and takes the free for a mismatch.
#include "tests/alloc/CountingNew.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

thread_local long long allocations = 0;
thread_local std::size_t largest = 0;

}  // namespace

namespace alloc_test {

long long AllocationsSoFar() { return allocations; }
std::size_t LargestBlock() { return largest; }
void ResetLargest() { largest = 0; }

}  // namespace alloc_test

void* operator new(std::size_t size) {
    ++allocations;
    largest = std::max(largest, size);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
