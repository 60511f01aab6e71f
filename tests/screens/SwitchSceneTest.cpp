// The fade curtain: 0.3 s to cover, the caller's step, 0.1 s, then 0.3 s back to clear; it blocks
// the pointer from its start until the fade-out begins and lets it through again afterwards.
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/ui/UiSystem.h"
#include "screens/SwitchScene.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace {

constexpr double kFrame = 0.001;

struct CurtainFixture : ::testing::Test {
    CurtainFixture() {
        pw::Screen::SetSize(1080, 1920);
        curtain = SwitchScene::Create(50);
        world.Step(1, kFrame);
    }
    void RunFor(double seconds) { world.StepSeconds(seconds, kFrame); }
    bool Blocks() { return pw::UiSystem::Current()->Raycast({540, 960}) != nullptr; }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
    SwitchScene* curtain = nullptr;
};

TEST_F(CurtainFixture, CoversInAThirdOfASecondRunsTheStepAndIsClearAgainAfterSevenTenths) {
    EXPECT_FALSE(Blocks());  // transparent between switches
    double stepAt = -1;
    const double start = world.runtime().time();
    curtain->LoadScene([&] { stepAt = world.runtime().time() - start; });
    EXPECT_TRUE(Blocks());
    RunFor(0.15);
    EXPECT_NEAR(curtain->canvas->alpha, 0.5f, 0.02f);
    RunFor(0.17);
    EXPECT_NEAR(stepAt, 0.3, 0.005);
    EXPECT_FLOAT_EQ(curtain->canvas->alpha, 1.0f);
    RunFor(0.05);
    EXPECT_TRUE(Blocks());  // held covered for 0.1 s after the step
    RunFor(0.1);
    EXPECT_FALSE(Blocks());  // the fade-out lets input through from its start
    EXPECT_GT(curtain->canvas->alpha, 0.5f);
    RunFor(0.36);
    EXPECT_FLOAT_EQ(curtain->canvas->alpha, 0.0f);
    EXPECT_FALSE(curtain->isSwitching());
}

}  // namespace
