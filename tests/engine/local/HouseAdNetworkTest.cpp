/*
 * Drives the house ad network through its mediation and network clients, from loading an ad to
 * closing it. The fixture sets latencies, show times and revenue, and its mediation callbacks
 * append to one list, so a test can check the order of events as well as their presence. The queue
 * takes its time from the runtime, and Run() drains it and steps frames in turn. A full-screen ad
 * must be loaded, given frames to answer, shown, and given frames again before its callbacks are
 * checked.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/local/HouseAdNetwork.h"
#include "engine/local/HouseAdOverlay.h"
#include "engine/local/HouseMediationClient.h"
#include "engine/local/HouseNetworkClient.h"
#include "engine/local/ServiceTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace pwtest {
namespace {

// Records the app's pause hooks as a phone app would see them.
class PauseProbe : public pw::Component {
public:
    std::vector<bool> events;
    void OnApplicationPause(bool paused) override { events.push_back(paused); }
};

// Tests derive from this and reach the network through med() or house->network(). The members are
// public because the arrange functions of FailCase change them from outside the class.
class HouseAdNetworkTest : public ::testing::Test {
public:
    HouseAdNetworkTest() {
        // Full-screen loads answer after 0.5 s, which is why tests run 0.6 s before showing. A
        // rewarded ad has to play for 10 s and an interstitial for 3 s.
        cfg.settings.Set("ads.house.latency_ms.interstitial", 500);
        cfg.settings.Set("ads.house.latency_ms.rewarded", 500);
        cfg.settings.Set("ads.house.latency_ms.banner", 100);
        cfg.settings.Set("ads.house.show_s.rewarded", 10);
        cfg.settings.Set("ads.house.show_s.interstitial", 3);
        cfg.settings.Set("ads.house.revenue", 0.002);
        // Latencies are measured on the runtime's clock, so they pass as frames are stepped and
        // not while the test itself runs.
        queue.SetClock([this] { return world.runtime().realtimeSinceStartup(); });
        probe = world.Create("Probe")->AddComponent<PauseProbe>();
        house = std::make_unique<pw::HouseAdNetwork>(queue);
        // Interstitial and rewarded ads share these callbacks, so an entry in calls does not say
        // which format it came from. Tests that use several ads clear the list or count its
        // entries.
        pw::MediationAdEvents events;
        events.onLoaded = [this](const std::string&, const pw::AdInfo&) { calls.push_back("loaded"); };
        events.onLoadFailed = [this](const std::string&, const pw::AdError& e) {
            calls.push_back("failed " + std::to_string(e.code));
        };
        events.onDisplayed = [this](const std::string&, const pw::AdInfo&) { calls.push_back("displayed"); };
        events.onHidden = [this](const std::string&, const pw::AdInfo&) { calls.push_back("hidden"); };
        events.onRewardReceived = [this](const std::string&, const std::string&, int, const pw::AdInfo&) {
            calls.push_back("reward");
        };
        // Revenue is summed instead of listed, so the exact call lists in the tests have no entry
        // for it.
        events.onRevenuePaid = [this](const std::string&, const pw::AdInfo& info) { revenue += info.revenue; };
        med().SetInterstitialEvents(events);
        med().SetRewardedEvents(events);
    }
    // The callbacks capture this and write to calls and revenue, which are declared after house
    // and would be destroyed before it. Resetting house first keeps them alive for as long as the
    // network exists.
    ~HouseAdNetworkTest() override { house.reset(); }

    pw::HouseMediationClient& med() { return house->mediation(); }
    // Frames with the queue drained where the integrator drains it (start of the frame).
    void Run(double seconds) {
        // The 1e-9 keeps rounding in the summed t from adding a frame too many.
        for (double t = 0; t < seconds - 1e-9; t += TestWorld::kFrame) {
            queue.Drain();
            world.Step();
        }
        // Work that came due during the last step would otherwise wait for the next Run(), and the
        // checks would miss it.
        queue.Drain();
    }
    bool Called(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }

    FakeServices fakes;
    ScopedSettings cfg;
    TestWorld world;
    pw::MainThreadQueue queue;
    PauseProbe* probe = nullptr;
    std::unique_ptr<pw::HouseAdNetwork> house;
    std::vector<std::string> calls;
    double revenue = 0;
};

TEST_F(HouseAdNetworkTest, LoadAnswersAfterItsLatency) {
    med().LoadInterstitial("inter");
    // 0.45 s is still short of the 0.5 s latency; the next 0.1 s carries the clock past it.
    Run(0.45);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(med().IsInterstitialReady("inter"));
    Run(0.1);
    EXPECT_EQ(calls, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(med().IsInterstitialReady("inter"));
}

// One reason for a load to fail. arrange runs on the finished fixture before the load, code is
// what the failure callback must report, and name becomes the test's suffix, so it may hold just
// letters and digits.
struct FailCase {
    const char* name;
    std::function<void(HouseAdNetworkTest&)> arrange;
    int code;
};

class HouseLoadFailure : public HouseAdNetworkTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(HouseLoadFailure, LoadFailsWithItsCode) {
    GetParam().arrange(*this);
    med().LoadInterstitial("inter");
    Run(0.6);
    EXPECT_EQ(calls, std::vector<std::string>{"failed " + std::to_string(GetParam().code)});
    EXPECT_FALSE(med().IsInterstitialReady("inter"));
}

// A missing fill, a forced failure and a missing network each have their own code. Forcing by
// setting and forcing by call must give the same one, -5001.
INSTANTIATE_TEST_SUITE_P(
    Cases, HouseLoadFailure,
    ::testing::Values(
        FailCase{"NoFill", [](HouseAdNetworkTest& fx) { fx.cfg.settings.Set("ads.house.fill_rate.interstitial", 0.0); }, 204},
        FailCase{"ForcedBySetting",
                 [](HouseAdNetworkTest& fx) { fx.cfg.settings.Set("ads.house.force_fail.interstitial", true); }, -5001},
        FailCase{"ForcedByTest", [](HouseAdNetworkTest& fx) { fx.house->ForceFailure(pw::AdFormat::Interstitial, true); },
                 -5001},
        FailCase{"Offline",
                 [](HouseAdNetworkTest& fx) { fx.fakes.device.reachability = pw::NetworkReachability::NotReachable; },
                 -1009}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(HouseAdNetworkTest, FillRateIsHonouredOverManyLoads) {
    cfg.settings.Set("ads.house.fill_rate.rewarded", 0.3);
    // Without latency a single drain answers each load, so 400 loads need no frames.
    cfg.settings.Set("ads.house.latency_ms.rewarded", 0);
    int filled = 0;
    for (int i = 0; i < 400; ++i) {
        // Each load has its own unit id, so an ad that is already loaded cannot affect a later
        // draw.
        med().LoadRewardedAd("r" + std::to_string(i));
        queue.Drain();
    }
    for (const auto& c : calls) filled += c == "loaded";
    // At a rate of 0.3, 400 loads should fill about 120 times. The bounds leave 40 on either side,
    // over four standard deviations (about 9.2) for independent draws, so chance alone hardly ever
    // fails the test.
    EXPECT_GT(filled, 80);
    EXPECT_LT(filled, 160);
}

TEST_F(HouseAdNetworkTest, RewardedClosedEarlyForfeitsTheReward) {
    med().LoadRewardedAd("rw");
    Run(0.6);
    med().ShowRewardedAd("rw");
    ASSERT_NE(house->overlay(), nullptr);
    Run(0.1);
    EXPECT_EQ(probe->events, std::vector<bool>{true}) << "the app pauses under the ad";
    EXPECT_TRUE(Called("displayed"));
    // Revenue is paid when the ad is displayed, so closing early costs the reward but not the
    // payment.
    EXPECT_DOUBLE_EQ(revenue, 0.002);
    // About 4.1 s of the 10 s have now played: late enough to close, too early for the reward.
    Run(4);
    EXPECT_TRUE(house->overlay()->canClose());
    EXPECT_FALSE(house->overlay()->watchedToEnd());
    house->overlay()->closeButton()->Press();
    Run(0.1);
    EXPECT_FALSE(Called("reward"));
    EXPECT_TRUE(Called("hidden"));
    EXPECT_EQ(probe->events, (std::vector<bool>{true, false}));
}

TEST_F(HouseAdNetworkTest, RewardedWatchedToTheEndRewardsBeforeItCloses) {
    med().LoadRewardedAd("rw");
    Run(0.6);
    med().ShowRewardedAd("rw");
    Run(10.1);
    ASSERT_TRUE(house->overlay()->watchedToEnd());
    house->overlay()->Close();
    Run(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "displayed", "reward", "hidden"}));
    EXPECT_FALSE(med().IsRewardedAdReady("rw")) << "a shown ad is used up";
}

// The overlay is built when the first load answers, before any show, and each later ad of
// that format shows it again from the start with the next promo instead of building another.
TEST_F(HouseAdNetworkTest, AFullScreenOverlayIsBuiltOnceAndShownAgain) {
    med().LoadRewardedAd("rw");
    Run(0.6);
    // Counted after the load has answered, so the overlay is already included and any object built
    // by showing would raise the number.
    const size_t objects = world.runtime().ObjectCount();
    med().ShowRewardedAd("rw");
    pw::HouseAdOverlay* first = house->overlay();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(world.runtime().ObjectCount(), objects) << "showing builds nothing";
    EXPECT_TRUE(first->gameObject()->activeSelf());
    Run(10.1);
    first->Close();
    Run(0.1);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(world.runtime().ui().focused(), nullptr) << "the focus leaves with the hidden ad";

    med().LoadRewardedAd("rw");
    Run(0.6);
    med().ShowRewardedAd("rw");
    ASSERT_EQ(house->overlay(), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_FALSE(first->closed());
    // No frame has run since the second show, so the time must be exactly zero and not merely
    // small.
    EXPECT_DOUBLE_EQ(first->elapsed(), 0.0) << "the countdown starts again";
    EXPECT_FALSE(first->watchedToEnd());
    EXPECT_EQ(world.runtime().ObjectCount(), objects);
    Run(10.1);
    first->Close();
    Run(0.1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "reward"), 2);
}

TEST_F(HouseAdNetworkTest, InterstitialClosesOnlyAfterItsCountdown) {
    med().LoadInterstitial("inter");
    Run(0.6);
    med().ShowInterstitial("inter");
    Run(1);
    // A refused Close() returns false and leaves the ad open. After 1 + 2.1 = 3.1 s the 3 s
    // countdown is over and the same call succeeds.
    EXPECT_FALSE(house->overlay()->Close());
    Run(2.1);
    EXPECT_TRUE(house->overlay()->Close());
    Run(0.1);
    EXPECT_TRUE(Called("hidden"));
}

TEST_F(HouseAdNetworkTest, KeysCloseAFullScreenAdOnlyOnceItMayClose) {
    med().LoadInterstitial("inter");
    Run(0.6);
    med().ShowInterstitial("inter");
    Run(1);
    pw::UiSystem& ui = world.runtime().ui();
    // The close button holds the focus even while it may not close yet, so Submit() reaches it and
    // has to be turned down there.
    EXPECT_EQ(ui.focused(), house->overlay()->closeButton());
    ui.Cancel();
    ui.Submit();
    Run(0.1);
    EXPECT_FALSE(Called("hidden")) << "not before its countdown";
    Run(2);
    ui.Submit();
    Run(0.1);
    EXPECT_TRUE(Called("hidden")) << "Enter on the close control";

    // The first ad left "hidden" in the list, which would satisfy the last check before the back
    // key had done anything.
    calls.clear();
    med().LoadInterstitial("inter");
    Run(0.6);
    med().ShowInterstitial("inter");
    Run(3.1);
    ui.Cancel();
    Run(0.1);
    EXPECT_TRUE(Called("hidden")) << "the back key";
}

// Headless runs set auto_close: a full-screen ad closes by itself once its time is up, and a
// rewarded ad then counts as watched.
TEST_F(HouseAdNetworkTest, AutoCloseEndsFullScreenAdsAfterTheirTime) {
    cfg.settings.Set("ads.house.auto_close", true);
    med().LoadInterstitial("inter");
    med().LoadRewardedAd("rw");
    Run(0.6);
    med().ShowInterstitial("inter");
    Run(2.9);
    EXPECT_FALSE(Called("hidden")) << "not before its countdown";
    Run(0.2);
    EXPECT_TRUE(Called("hidden"));
    // Drops the two "loaded" entries and the interstitial's own events, so the list compared below
    // belongs to the rewarded ad alone.
    calls.clear();
    med().ShowRewardedAd("rw");
    Run(10.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "reward", "hidden"}));
}

TEST_F(HouseAdNetworkTest, NetworkBannerShowsAtTheBottomAndPaysOncePerLoad) {
    pw::HouseNetworkClient& net = house->network();
    auto view = net.CreateBannerView("banner", net.AnchoredAdaptiveBannerSize(360), pw::AdPosition::BottomCenter);
    int loaded = 0;
    std::vector<int64_t> paid;
    view->SetEvents({.onLoaded = [&] { loaded++; }, .onPaid = [&](const pw::AdValue& v) { paid.push_back(v.valueMicros); }});
    view->Load({});
    Run(0.2);
    ASSERT_EQ(loaded, 1);
    view->Show();
    Run(0.1);
    EXPECT_TRUE(view->visible());
    // Hiding and showing again uses the same load, so it must not pay a second time.
    view->Hide();
    view->Show();
    Run(0.1);
    // Revenue of 0.002 is 2000 in millionths, the unit of valueMicros.
    EXPECT_EQ(paid, std::vector<int64_t>{2000});
    view->Destroy();
    EXPECT_FALSE(view->visible());
}

TEST_F(HouseAdNetworkTest, CollapsibleBannerKeepsToItsSizeLetsDragsThroughItsEdgeAndCountsTaps) {
    pw::HouseNetworkClient& net = house->network();
    const pw::AdSize size = net.AnchoredAdaptiveBannerSize(360);
    auto view = net.CreateBannerView("banner", size, pw::AdPosition::BottomCenter);
    int clicks = 0;
    view->SetEvents({.onClicked = [&] { clicks++; }});
    // This extra makes the banner open tall. It stays at 90 dp, 270 pixels here, until its
    // collapse button is pressed, and then takes the height of size.
    view->Load({.extras = {{"collapsible", "bottom"}}});
    Run(0.2);
    view->Show();
    Run(0.1);
    // The screen is 1080 units (360 dp) across, so a dp is 3 units and pixels here.
    pw::GameObject* banner = world.runtime().Find("HouseBanner");
    ASSERT_NE(banner, nullptr);
    auto* strip = pw::RectTransform::Of(banner->transform()->GetChild(0)->gameObject());
    EXPECT_FLOAT_EQ(strip->screenRect().height, 90 * 3) << "opens at the network's tallest";

    pw::Input& in = world.runtime().input();
    // Taps at a point and returns whether the joystick took the press. The answer is read between
    // the press and the release, because lifting the finger ends the hold. Each edge gets a frame
    // of its own.
    auto tap = [&](float x, float y) {
        in.PointerDown(x, y);
        world.Step();
        const bool steering = in.joystick().fingerHeld();
        in.PointerUp(x, y);
        world.Step();
        return steering;
    };
    EXPECT_TRUE(tap(40, 60)) << "a press on the empty edge reaches the game's stick";
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(tap(540, 60)) << "a press on the promo is the banner's";
    EXPECT_EQ(clicks, 1);

    pw::GameObject* collapse = world.runtime().Find("Collapse");
    ASSERT_NE(collapse, nullptr);
    collapse->GetComponent<pw::Button>()->Press();
    // The new height is read from the layout after a frame has run.
    world.Step();
    EXPECT_FLOAT_EQ(strip->screenRect().height, float(size.height) * 3);
    pw::GameObject* title = world.runtime().Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_GE(pw::RectTransform::Of(title)->screenRect().height, 100)
        << "the collapsed strip still shows its title";
    view->Destroy();
}

TEST_F(HouseAdNetworkTest, NetworkAppOpenAdOpensPaysAndCloses) {
    std::shared_ptr<pw::NetworkFullScreenAd> ad;
    // The loaded ad is handed to the callback as a shared pointer, and ad keeps it alive after the
    // callback returns.
    house->network().LoadAppOpenAd("aoa", {}, [&](std::shared_ptr<pw::NetworkFullScreenAd> a, const pw::AdError*) { ad = a; });
    Run(0.5);
    ASSERT_TRUE(ad);
    std::vector<std::string> seen;
    ad->SetEvents({.onPaid = [&](const pw::AdValue&) { seen.push_back("paid"); },
                   .onOpened = [&] { seen.push_back("opened"); },
                   .onClosed = [&] { seen.push_back("closed"); }});
    ad->Show();
    // The ad is used up as soon as Show() is called, before any frame has run.
    EXPECT_FALSE(ad->CanShowAd());
    Run(1.1);
    house->overlay()->Close();
    Run(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "paid", "closed"}));
}

TEST_F(HouseAdNetworkTest, MediationViewNeverCreatedIsRefusedWithAWarning) {
    // Both calls must leave a warning behind and no view, instead of creating the banner on
    // demand.
    med().LoadBanner("never-created");
    med().ShowBanner("never-created");
    EXPECT_TRUE(world.log.Contains("it was never created"));
    EXPECT_FALSE(med().IsViewVisible("never-created"));
}

}  // namespace
}  // namespace pwtest
