// The block pool: freed blocks are handed out again, the spare blocks made ahead, and the
// frames of timed sequences coming back to it.
#include <gtest/gtest.h>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "support/TestWorld.h"

namespace {

using pw::BlockPool;

// Every waiting block, all classes together.
size_t Waiting() {
    size_t n = 0;
    for (size_t size = 32; size <= BlockPool::kLargestClass; size *= 2) n += BlockPool::WaitingFor(size);
    return n;
}

class BlockPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "under the address sanitizer every block comes from the heap";
#endif
    }
};

TEST_F(BlockPoolTest, AFreedBlockServesTheNextRequestOfItsClass) {
    void* first = BlockPool::Allocate(200);
    const size_t waiting = BlockPool::WaitingFor(200);
    BlockPool::Free(first);
    EXPECT_EQ(BlockPool::WaitingFor(200), waiting + 1);
    EXPECT_EQ(BlockPool::Allocate(150), first) << "150 and 200 bytes share a class";
    EXPECT_EQ(BlockPool::WaitingFor(200), waiting);
    BlockPool::Free(first);
    void* large = BlockPool::Allocate(BlockPool::kLargestClass + 1);
    ASSERT_NE(large, nullptr);
    BlockPool::Free(large);  // straight back to the heap
    EXPECT_EQ(BlockPool::WaitingFor(BlockPool::kLargestClass + 1), 0u);
}

TEST_F(BlockPoolTest, PrewarmTopsUpEachClassWithoutPilingOn) {
    BlockPool::Prewarm(64, 40);
    EXPECT_GE(BlockPool::WaitingFor(32), 40u);
    EXPECT_GE(BlockPool::WaitingFor(64), 40u);
    const size_t waiting = BlockPool::WaitingFor(64);
    BlockPool::Prewarm(64, 40);
    EXPECT_EQ(BlockPool::WaitingFor(64), waiting);
}

struct Blinker : pw::Component {
    int blinks = 0;
    pw::Sequence Blink() {
        co_await pw::WaitForSeconds{0.1f};
        ++blinks;
    }
};

TEST_F(BlockPoolTest, FramesOfEndedSequencesComeBackForTheNextOnes) {
    pwtest::TestWorld w;
    Blinker* b = w.Create("Blinker")->AddComponent<Blinker>();
    b->StartCoroutine(b->Blink());
    w.StepSeconds(0.2);  // the first frame came from the heap or the pool and went back to the pool
    const size_t waiting = Waiting();
    for (int i = 0; i < 5; ++i) {
        b->StartCoroutine(b->Blink());
        EXPECT_EQ(Waiting(), waiting - 1) << "the running sequence's frame is a waiting block";
        w.StepSeconds(0.2);
        EXPECT_EQ(Waiting(), waiting);
    }
    EXPECT_EQ(b->blinks, 6);
}

}  // namespace
