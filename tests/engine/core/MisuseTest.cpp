#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/TestWorld.h"

namespace {

// Reading the clocks with no runtime is a mistake: a debug build stops and says how to fix it;
// a release build logs that once and reads zero.
TEST(Misuse, ClocksReadWithNoRuntimeNameTheMistakeAndTheFix) {
    ASSERT_EQ(pw::Runtime::Current(), nullptr);
#ifndef NDEBUG
    EXPECT_DEATH(pw::Time::deltaTime(), "no runtime running; create the frame loop first");
#else
    pwtest::LogCapture log;
    EXPECT_EQ(pw::Time::deltaTime(), 0.0f);
    EXPECT_EQ(pw::Time::time(), 0.0);
    EXPECT_EQ(log.Count("no runtime running; create the frame loop first"), 1);
#endif
}

}  // namespace
