/*
 * Keeps a linked list of free blocks for each size class, each class double the one before.
 * Allocate takes the head of the matching list or turns to malloc, and Free reads the class from
 * the header in front of the payload and pushes the block back. One mutex guards the lists and
 * their counts, and it is not held while malloc runs.
 */
#include "engine/core/BlockPool.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace pw {

namespace {

// Every block starts with a header naming its class, so Free needs no size.
struct alignas(std::max_align_t) Header {
    uint32_t sizeClass;
};
// The header is padded to the strictest standard alignment, so the payload behind it stays as well
// aligned as malloc's own pointer.
constexpr size_t kHeader = sizeof(Header);
constexpr uint32_t kHeapBlock = 0xffffffffu;
constexpr size_t kSmallestClass = 32;
constexpr size_t kClasses = 10;  // 32, 64, ... 16384 bytes
static_assert(kSmallestClass << (kClasses - 1) == BlockPool::kLargestClass);

// Under the address sanitizer every block is the heap's, so it still sees misuse of freed memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPassThrough = true;
#else
constexpr bool kPassThrough = false;
#endif

// The link is written over the payload of a freed block, so the lists need no memory of their own.
struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> heads{};
    std::array<size_t, kClasses> waiting{};
};

// Made on first use and never destroyed: blocks may come back from static destructors.
Lists& TheLists() {
    static Lists* lists = new Lists;
    return *lists;
}

// Rounds up: 32 gives 0, 33 gives 1, 16384 gives 9. Callers rule out larger sizes first, since
// those would index past the lists.
uint32_t ClassOf(size_t size) {
    uint32_t c = 0;
    while ((kSmallestClass << c) < size) ++c;
    return c;
}

void* Payload(Header* h) { return reinterpret_cast<char*>(h) + kHeader; }

void* HeapBlock(size_t size, uint32_t sizeClass) {
    void* raw = std::malloc(kHeader + size);
    if (!raw) throw std::bad_alloc();
    Header* h = static_cast<Header*>(raw);
    h->sizeClass = sizeClass;
    return Payload(h);
}

// Uses the full class size, not the size asked for, so the block can later serve any request of
// its class: 40 bytes get 64.
void* NewBlock(uint32_t sizeClass) { return HeapBlock(kSmallestClass << sizeClass, sizeClass); }

}  // namespace

void* BlockPool::Allocate(size_t size) {
    if (size > kLargestClass || kPassThrough) return HeapBlock(size, kHeapBlock);
    const uint32_t c = ClassOf(size);
    Lists& lists = TheLists();
    {
        std::lock_guard lock(lists.mutex);
        if (FreeBlock* block = lists.heads[c]) {
            lists.heads[c] = block->next;
            --lists.waiting[c];
            // The header still holds the class from when the block was made, so nothing needs
            // rewriting.
            return block;
        }
    }
    return NewBlock(c);
}

void BlockPool::Free(void* block) noexcept {
    if (!block) return;
    // Works only for pointers that came from Allocate or NewBlock, as it reads the bytes just
    // before them.
    Header* h = reinterpret_cast<Header*>(static_cast<char*>(block) - kHeader);
    if (h->sizeClass == kHeapBlock) {
        std::free(h);
        return;
    }
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists.heads[h->sizeClass];
    lists.heads[h->sizeClass] = freed;
    ++lists.waiting[h->sizeClass];
}

void BlockPool::Prewarm(size_t largest, size_t count) {
    if (kPassThrough) return;
    Lists& lists = TheLists();
    for (uint32_t c = 0; c < kClasses && (kSmallestClass << c) <= largest; ++c) {
        size_t waiting = 0;
        {
            // The lock must end before the loop below, because Free takes the same mutex, which
            // cannot be locked twice by one thread.
            std::lock_guard lock(lists.mutex);
            waiting = lists.waiting[c];
        }
        for (; waiting < count; ++waiting) Free(NewBlock(c));
    }
}

size_t BlockPool::WaitingFor(size_t size) {
    if (size > kLargestClass) return 0;
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    return lists.waiting[ClassOf(size)];
}

}  // namespace pw
