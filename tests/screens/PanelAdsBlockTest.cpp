// The pre-interstitial overlay: its countdown of the time it stays, restarted at every showing, and its place as the
// registry's ad overlay that ShowAdsSplash keeps up for one second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiBuilder.h"
#include "screens/CanvasManager.h"
#include "screens/PanelAdsBlock.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace {

// Puts the overlay on a canvas under a stepped clock and reads its digits and ring back. The
// fixture registers it as the ad splash, so tests show it either directly through SetActive or
// through the canvas's ShowAdsSplash. A sibling created after it makes a change of drawing order
// visible.
struct OverlayFixture : ::testing::Test {
    OverlayFixture() {
        pw::Canvas* ui = pw::UiBuilder::CreateCanvas("Canvas");
        canvas = ui->gameObject()->AddComponent<CanvasManager>();
        panel = PanelAdsBlock::Create(ui->transform());
        canvas->RegisterPanel(PanelKind::AdsSplash, canvas->objAdsSplash, panel);
        world.runtime().CreateObject("LaterPanel", ui->transform());
    }
    std::string Digits() const { return panel->txtCooldown->text; }
    // The digits shown half a second into each second after the overlay appears.
    std::vector<std::string> Countdown(int seconds) {
        // Sampling in the middle of each second keeps a frame of rounding from moving a sample
        // across a change of digit.
        world.StepSeconds(0.5);
        std::vector<std::string> seen{Digits()};
        for (int i = 0; i < seconds; ++i) {
            world.StepSeconds(1.0);
            seen.push_back(Digits());
        }
        return seen;
    }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
    CanvasManager* canvas = nullptr;
    PanelAdsBlock* panel = nullptr;
};

TEST_F(OverlayFixture, BuiltHiddenAsAFullScreenDimWithTheDigits) {
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    ASSERT_TRUE(panel->txtCooldown);
    EXPECT_EQ(canvas->GetPanel(PanelKind::AdsSplash), panel->gameObject());
}

TEST_F(OverlayFixture, CountsTheSecondsItStaysUpAndRestartsWhenShownAgain) {
    panel->showSeconds = 5;
    panel->gameObject()->SetActive(true);
    // Samples at 0.5, 1.5, 2.5, 3.5 and 4.5 s leave 4.5 down to 0.5 s, which round up to 5 down to
    // 1.
    EXPECT_EQ(Countdown(4), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    // Reaches 7.5 s, well past the 5 s, so the digits must stop at 0 and not go negative.
    world.StepSeconds(3);
    EXPECT_EQ(Digits(), "0");
    EXPECT_FLOAT_EQ(panel->imgRing->fillAmount, 0);

    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    world.Step();
    EXPECT_EQ(Digits(), "5");
}

TEST_F(OverlayFixture, ShowAdsSplashKeepsItUpForOneSecondOnTopOfLaterPanels) {
    int ran = 0;
    canvas->ShowAdsSplash([&] { ++ran; }, 1.0f);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->transform()->GetSiblingIndex(), 1);  // drawn after the panel added later
    world.StepSeconds(0.5);
    EXPECT_EQ(Digits(), "1") << "the digits promise no more than the one second the overlay stays";
    EXPECT_NEAR(panel->imgRing->fillAmount, 0.5f, 0.05f) << "the ring drains with it";
    // 0.9 s in all, so the callback must still wait; the next step reaches 1.1 s, when the overlay
    // is gone and the callback has run once.
    world.StepSeconds(0.4);
    EXPECT_EQ(ran, 0);
    world.StepSeconds(0.2);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(ran, 1);
}

}  // namespace
