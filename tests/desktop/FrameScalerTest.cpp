#include "desktop/FrameScaler.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

// Feeds `windows` whole windows of frames taking `ms` each; returns how many changed the scale.
int Feed(FrameScaler& s, double ms, int windows) {
    int changes = 0;
    for (int i = 0; i < windows * FrameScaler::kWindow; ++i) changes += s.Frame(ms);
    return changes;
}

TEST(FrameScalerTest, SlowFramesStepDownOneStepAWindowAfterEachHasSettled) {
    FrameScaler s;
    EXPECT_EQ(s.scale(), 1.0f);
    EXPECT_EQ(Feed(s, 40, 2), 1);  // the first window after a start is not judged
    EXPECT_EQ(s.scale(), FrameScaler::kSteps[1]);
    EXPECT_EQ(Feed(s, 40, 2), 1);  // the window after a change is not judged either
    EXPECT_EQ(s.scale(), FrameScaler::kSteps[2]);
    Feed(s, 40, 100);
    EXPECT_EQ(s.scale(), FrameScaler::kSteps.back());  // and never below the last step
}

TEST(FrameScalerTest, SmoothFramesKeepTheScaleAndRoomStepsBackUp) {
    FrameScaler s;
    Feed(s, 16.7, 50);
    EXPECT_EQ(s.scale(), 1.0f);
    Feed(s, 30, 2);
    ASSERT_EQ(s.scale(), FrameScaler::kSteps[1]);
    Feed(s, 18.5, 50);  // neither slow nor with room: stays
    EXPECT_EQ(s.scale(), FrameScaler::kSteps[1]);
    Feed(s, 16.7, 1 + FrameScaler::kCalmWindows);
    EXPECT_EQ(s.scale(), 1.0f);
}

TEST(FrameScalerTest, AStepUpThatProvesTooSlowWaitsLongerEachTime) {
    FrameScaler s;
    Feed(s, 30, 2);  // down to step 1
    int calm = FrameScaler::kCalmWindows;
    for (int round = 0; round < 3; ++round) {
        Feed(s, 16.7, 1 + calm - 1);
        EXPECT_EQ(s.scale(), FrameScaler::kSteps[1]) << "round " << round;
        Feed(s, 16.7, 1);
        ASSERT_EQ(s.scale(), 1.0f) << "round " << round;
        Feed(s, 30, 2);  // settles, then too slow: back down
        ASSERT_EQ(s.scale(), FrameScaler::kSteps[1]);
        calm *= 2;
    }
}

TEST(FrameScalerTest, StallsAreLeftOutAndARestartSettlesAgain) {
    FrameScaler s;
    Feed(s, 16.7, 1);  // the first window settles
    for (int i = 0; i < 5 * FrameScaler::kWindow; ++i) {
        s.Frame(i % 10 == 0 ? 400 : 16.7);  // stalls now and then: not slow frames
        EXPECT_EQ(s.scale(), 1.0f);
    }
    s.Restart();  // a resize or a pause
    for (int i = 0; i < FrameScaler::kWindow; ++i) EXPECT_FALSE(s.Frame(30));
    EXPECT_TRUE(Feed(s, 30, 1));
}

}  // namespace
}  // namespace pw
