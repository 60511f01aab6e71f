#pragma once
// Free lists of small blocks by size class, for memory that comes and goes during play (the
// frames of timed sequences, the physics engine's contact and tree nodes): a freed block waits
// for the next request of its class instead of going back to the heap, so once a match has
// warmed up its frames allocate nothing. Blocks larger than the largest class come from the
// heap directly. One pool serves the process (sequences may be made before any runtime and end
// after it); it is thread-safe and never hands its blocks back to the system.
#include <cstddef>

namespace pw {

class BlockPool {
public:
    static constexpr size_t kLargestClass = 16384;

    // At least `size` bytes, aligned for any standard type; throws std::bad_alloc when the
    // heap is exhausted.
    static void* Allocate(size_t size);
    // Takes back a block from Allocate; null does nothing.
    static void Free(void* block) noexcept;
    // Tops up every class up to `largest` bytes to at least `count` waiting blocks, so the
    // peaks of the play that follows find them there.
    static void Prewarm(size_t largest, size_t count);
    // Blocks of the class that serves `size` now waiting in its free list (tests).
    static size_t WaitingFor(size_t size);
};

}  // namespace pw
