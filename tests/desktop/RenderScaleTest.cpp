// The automatic render scale: late frames lower it a step at a time, spare time raises it,
// single slow frames do not move it.
#include <gtest/gtest.h>

#include <vector>

#include "desktop/RenderScale.h"

using pw::RenderScale;

namespace {

// Feeds `windows` judging windows of frames that each take `ms`.
void Feed(RenderScale& s, double ms, int windows) {
    for (int i = 0; i < windows * RenderScale::kWindow; ++i) s.AddFrame(ms);
}

struct ScaleCase {
    const char* name;
    double frameMs;  // against a budget of 10 ms
    int windows;
    float expected;
};

class RenderScaleCases : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RenderScaleCases, SettlesOnTheExpectedStep) {
    RenderScale s;
    s.SetBudget(10);
    Feed(s, GetParam().frameMs, GetParam().windows);
    EXPECT_FLOAT_EQ(s.scale(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(, RenderScaleCases,
                         ::testing::Values(ScaleCase{"OnTime", 9.5, 5, 1.0f}, ScaleCase{"OneWindowLate", 12, 1, 0.9f},
                                           ScaleCase{"ThreeWindowsLate", 12, 3, 0.7f},
                                           ScaleCase{"NeverBelowTheFloor", 50, 20, RenderScale::kSteps.back()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderScale, OneSlowFrameInAWindowChangesNothing) {
    RenderScale s;
    s.SetBudget(10);
    for (int i = 0; i < RenderScale::kWindow; ++i) s.AddFrame(i == 3 ? 80.0 : 8.0);
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
}

TEST(RenderScale, RisesAgainWhenFramesHaveRoomAndHoldsWhenTheyWouldNot) {
    RenderScale s;
    s.SetBudget(10);
    Feed(s, 20, 2);  // down to 0.8
    ASSERT_FLOAT_EQ(s.scale(), 0.8f);
    // At 0.8 a 7.9 ms frame would be about 10 ms at 0.9: too close to the budget to rise.
    Feed(s, 7.9, 3);
    EXPECT_FLOAT_EQ(s.scale(), 0.8f);
    Feed(s, 5, 1);
    EXPECT_FLOAT_EQ(s.scale(), 0.9f);
    Feed(s, 5, 1);
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
}

}  // namespace
