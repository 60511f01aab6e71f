#pragma once
// Counting replacements of the allocator, for one benchmark program: include this header in
// exactly one source file of the program. AllocationCount() is the number of allocations so far
// on the program's main thread, the one that runs the frames: the store's and the reminders'
// writer threads exist so that the frame does not do that work. With glibc the C allocator
// itself is replaced, so allocations made inside libraries (the physics engine, the C
// library's own) count as well as operator new, which calls malloc.
#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace benchalloc {
inline std::atomic<long> allocations{0};
inline const pthread_t mainThread = pthread_self();  // set while the program starts
inline void Count() {
    if (pthread_equal(pthread_self(), mainThread)) allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace benchalloc

inline long AllocationCount() { return benchalloc::allocations.load(std::memory_order_relaxed); }

#if defined(__GLIBC__)

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);

void* malloc(size_t size) {
    benchalloc::Count();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    benchalloc::Count();
    return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
    benchalloc::Count();
    return __libc_realloc(block, size);
}
void* memalign(size_t alignment, size_t size) {
    benchalloc::Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size) {
    void* block = memalign(alignment, size);
    if (!block) return 12;  // ENOMEM
    *out = block;
    return 0;
}
void free(void* block) { __libc_free(block); }
}

#else

// GCC 12 mistakes the malloc/free pairing inside replaced operators for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    benchalloc::Count();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

#endif
