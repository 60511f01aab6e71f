#pragma once
// Counting replacements of the global allocator, for one benchmark program: include this header
// in exactly one source file of the program. AllocationCount() is the number of allocations so far.
#include <atomic>
#include <cstdlib>
#include <new>

namespace benchalloc {
inline std::atomic<long> allocations{0};
}  // namespace benchalloc

inline long AllocationCount() { return benchalloc::allocations.load(std::memory_order_relaxed); }

// GCC 12 mistakes the malloc/free pairing inside replaced operators for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    benchalloc::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
