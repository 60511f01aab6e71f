// The loading screen: the two progress phases and their step intervals, the waits for a
// connection, the remote values (at most 5 s) and the app-open ad (the 10 s clock), the scene
// load and the hand-over behind the curtain, and the first-loading event sent once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "ads/AppOpenAds.h"
#include "analytics/AnalyticsManager.h"
#include "core/DataManager.h"
#include "engine/ui/UiBuilder.h"
#include "screens/CanvasManager.h"
#include "screens/PanelLoading.h"
#include "screens/SwitchScene.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

// Fine frames, so the waits of 0.05 s and 0.02 s are not rounded up to whole 60 Hz frames.
constexpr double kFrame = 0.001;

struct LoadingFixture : pwtest::StoreFixture {
    LoadingFixture() {
        world.StartInLoadingScene();
        pw::Canvas* ui = pw::UiBuilder::CreateCanvas("Canvas");
        world.runtime().DontDestroyOnLoad(ui->gameObject());
        canvas = ui->gameObject()->AddComponent<CanvasManager>();
        home = Panel("Home", PanelKind::Home, ui);
        network = Panel("Network", PanelKind::Network, ui);
        firebase = world.Create("Firebase")->AddComponent<AnalyticsManager>();
        aoa = world.Create("AOA")->AddComponent<AppOpenAds>();
        world.runtime().DontDestroyOnLoad(aoa->gameObject());  // as the app's managers are
        curtain = SwitchScene::Create(50);
        data = world.Create("Data")->AddComponent<DataManager>();
        world.runtime().DontDestroyOnLoad(data->gameObject());

        pw::RectTransform* root = pw::UiBuilder::CreatePanel("Loading", ui->transform());
        root->gameObject()->SetActive(false);
        loading = root->gameObject()->AddComponent<PanelLoading>();
        loading->imgFill = pw::UiBuilder::CreateImage("Fill", root->transform());
        loading->txtLoading = pw::UiBuilder::CreateText("Text", root->transform(), "");
    }

    pw::GameObject* Panel(const char* name, PanelKind kind, pw::Canvas* ui) {
        pw::GameObject* panel = world.Create(name, ui->transform());
        panel->SetActive(false);
        canvas->RegisterPanel(kind, panel);
        return panel;
    }

    double Now() { return world.runtime().time() - startedAt; }
    void Open() {
        startedAt = world.runtime().time();
        loading->gameObject()->SetActive(true);
    }
    void MakeAdAvailable() { aoa->ad = std::make_shared<pwtest::FakeFullScreenAd>(pw::AdFormat::AppOpen, "aoa"); }

    // Steps until `done` holds (or the time runs out), calling `each` every frame.
    bool RunUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
        const double end = Now() + seconds;
        while (Now() < end) {
            if (each) each();
            world.Step(1, kFrame);
            if (done()) return true;
        }
        return false;
    }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
    CanvasManager* canvas = nullptr;
    pw::GameObject* home = nullptr;
    pw::GameObject* network = nullptr;
    AnalyticsManager* firebase = nullptr;
    AppOpenAds* aoa = nullptr;
    SwitchScene* curtain = nullptr;
    DataManager* data = nullptr;
    PanelLoading* loading = nullptr;
    double startedAt = 0;
};

struct ArrivalCase {
    const char* name;
    double remoteAt;   // seconds after the start; < 0: never
    double adAt;       // < 0: never
    double phaseEnd;   // when the first phase has filled the bar to 0.945
    double sceneLoad;  // when the scene load (and the second phase) starts
};

void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

struct LoadingPhases : LoadingFixture, ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(LoadingPhases, StepIntervalsAndWaitsDecideWhenTheSceneLoadStarts) {
    const ArrivalCase& c = GetParam();
    Open();
    double phaseEnd = -1, sceneLoad = -1;
    float maxBeforeLoad = 0;
    RunUntil([&] { return loading->sceneLoadStarted(); }, 30,
             [&] {
                 if (c.remoteAt >= 0 && Now() >= c.remoteAt) firebase->isRemoteDone = true;
                 if (c.adAt >= 0 && Now() >= c.adAt && !aoa->IsAdAvailable()) MakeAdAvailable();
                 if (phaseEnd < 0 && loading->fill() >= 0.9449f) phaseEnd = Now();
                 maxBeforeLoad = std::max(maxBeforeLoad, loading->fill());
             });
    sceneLoad = Now();
    EXPECT_NEAR(phaseEnd, c.phaseEnd, 0.25);
    EXPECT_NEAR(sceneLoad, c.sceneLoad, 0.25);
    EXPECT_LE(maxBeforeLoad, 0.945f + 1e-5f);
    EXPECT_EQ(world.runtime().ActiveSceneName(), "Loading");
}

INSTANTIATE_TEST_SUITE_P(Arrivals, LoadingPhases,
                         ::testing::Values(
                             // Both in at 2 s: 40 steps of 0.05 s, then 150 of 0.02 s.
                             ArrivalCase{"BothAtTwoSeconds", 2, 2, 5.0, 5.0},
                             // Neither: 190 steps of 0.05 s, then the 5 s remote time-out; the ad clock is past 10 s.
                             ArrivalCase{"Neither", -1, -1, 9.5, 14.5},
                             // Remote values early but no ad: the interval stays 0.05 s, and the clock runs to 10 s.
                             ArrivalCase{"RemoteOnly", 1, -1, 9.5, 10.0},
                             // The ad from the start, remote values at 12 s: they end the remote wait.
                             ArrivalCase{"RemoteLate", 12, 0, 9.5, 12.0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LoadingFixture, OfflineAtTheEndOfTheFirstPhaseShowsTheNoticeAndResumesWhenOnline) {
    services.device.reachability = pw::NetworkReachability::NotReachable;
    firebase->isRemoteDone = true;
    MakeAdAvailable();
    Open();
    ASSERT_FALSE(RunUntil([&] { return loading->sceneLoadStarted(); }, 20));
    EXPECT_TRUE(network->activeSelf());
    EXPECT_FLOAT_EQ(loading->fill(), 0.945f);

    services.device.reachability = pw::NetworkReachability::ReachableViaLocalAreaNetwork;
    EXPECT_TRUE(RunUntil([&] { return loading->sceneLoadStarted(); }, 0.1));
    EXPECT_FALSE(network->activeSelf()) << "back online, the notice goes by itself";
}

TEST_F(LoadingFixture, LoadsMainThenHandsOverToTheHomePanelBehindTheCurtain) {
    firebase->isRemoteDone = true;
    auto* ad = new pwtest::FakeFullScreenAd(pw::AdFormat::AppOpen, "aoa");
    aoa->ad.reset(ad);
    Open();
    EXPECT_FALSE(services.device.multiTouch);
    ASSERT_TRUE(RunUntil([&] { return loading->sceneLoadStarted(); }, 10));
    ASSERT_TRUE(RunUntil([&] { return world.runtime().ActiveSceneName() == "Main"; }, 1));
    EXPECT_TRUE(loading->gameObject()->activeSelf());  // the canvas survived the load
    EXPECT_FALSE(home->activeSelf());
    EXPECT_TRUE(RunUntil([&] { return ad->shows == 1; }, 0.2));  // offered after the second phase
    EXPECT_FLOAT_EQ(loading->fill(), 1.0f);

    ASSERT_TRUE(RunUntil([&] { return loading->isLoadingDone; }, 1));
    EXPECT_NEAR(curtain->canvas->alpha, 1.0f, 0.01f);  // covered when the home panel comes in
    EXPECT_TRUE(home->activeSelf());
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_TRUE(RunUntil([&] { return !curtain->isSwitching(); }, 1));
    EXPECT_FLOAT_EQ(curtain->canvas->alpha, 0.0f);
}

struct LaunchCase {
    bool firstLaunch;
    int events;
};

struct FirstLoadingEvent : LoadingFixture, ::testing::WithParamInterface<LaunchCase> {};

TEST_P(FirstLoadingEvent, IsSentOnTheFirstLaunchOnly) {
    if (!GetParam().firstLaunch) store.SetInt("FirstLoading", 1);
    firebase->isRemoteDone = true;
    MakeAdAvailable();
    Open();
    ASSERT_TRUE(RunUntil([&] { return loading->isLoadingDone; }, 10));
    EXPECT_EQ(services.analytics.Count("first_loading_complete"), GetParam().events);
    EXPECT_TRUE(store.HasKey("FirstLoading"));
}

INSTANTIATE_TEST_SUITE_P(Launches, FirstLoadingEvent, ::testing::Values(LaunchCase{true, 1}, LaunchCase{false, 0}));

TEST_F(LoadingFixture, WaitsForTheProgressRecordAndLoadsItAfterTheFirstPhase) {
    pw::Object::DestroyImmediate(data->gameObject());
    Open();
    RunUntil([] { return false; }, 2);
    EXPECT_FALSE(loading->startCount);
    EXPECT_FLOAT_EQ(loading->fill(), 0.0f);

    data = world.Create("Data")->AddComponent<DataManager>();
    double loadedAt = -1;
    RunUntil([&] { return loading->sceneLoadStarted(); }, 20,
             [&] {
                 if (loadedAt < 0 && data->isLoaded()) loadedAt = Now();
             });
    EXPECT_NEAR(loadedAt, 2 + 9.5, 0.25);
}

TEST_F(LoadingFixture, TextCyclesItsThreeDotsEveryHalfSecond) {
    Open();
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        RunUntil([] { return false; }, 0.25);
        seen.push_back(loading->txtLoading->text);
        RunUntil([] { return false; }, 0.25);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading."}));
}

}  // namespace
