// The ad start-up sequence: install and open days, waiting for the managers, the 2-second wait
// for the remote values (and a fetch that lands after it), the direct network's first loads and
// the single "open_app".
#include <gtest/gtest.h>

#include <climits>

#include "ads/AdsManager.h"
#include "ads/AdsStartup.h"
#include "ads/AppOpenAds.h"
#include "ads/MediationAds.h"
#include "ads/NetworkAds.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteValues.h"
#include "engine/Log.h"
#include "engine/store/PreferenceStore.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

// Begins with the start-up component alone. AddManagers supplies what it waits for, so a test
// decides when the sequence may go on, or leaves it waiting.
struct SdkFixture : pwtest::StoreFixture {
    SdkFixture() { sdk = world.Create("AdsSDK")->AddComponent<AdsStartup>(); }
    void AddManagers() {
        pw::GameObject* go = world.Create("Managers");
        ads = go->AddComponent<AdsManager>();
        firebase = go->AddComponent<AnalyticsManager>();
        go->AddComponent<NetworkAds>();
        aoa = go->AddComponent<AppOpenAds>();
        go->AddComponent<MediationAds>();
    }
    // Whole days since the epoch: 86400 seconds make a day and the division drops the time of day.
    int Today() const { return int(services.device.now.ToEpochSeconds() / 86400); }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
    AdsStartup* sdk = nullptr;
    AdsManager* ads = nullptr;
    AnalyticsManager* firebase = nullptr;
    AppOpenAds* aoa = nullptr;
};

TEST_F(SdkFixture, WaitsForTheManagersThenStartsAnalyticsAndTheNetworkAndLogsOpenAppOnce) {
    // Three seconds is longer than the 2-second wait for the remote values, so that wait cannot
    // have begun before the managers exist.
    world.StepSeconds(3);
    EXPECT_EQ(services.analytics.fetches, 0);
    EXPECT_FALSE(sdk->isAdsSetupDone);

    // Must be in the fake before the managers appear, as the fetch starts and lands within the
    // next three steps.
    services.analytics.remote["inter_time"] = "40";
    AddManagers();
    world.Step(3);
    EXPECT_EQ(services.analytics.fetches, 1);
    EXPECT_TRUE(firebase->isRemoteDone);
    EXPECT_TRUE(sdk->isAdsSetupDone);
    EXPECT_FLOAT_EQ(sdk->timeAdsCapping(), 40);
    EXPECT_EQ(services.network.initializeCalls, 1);
    EXPECT_EQ(store.GetInt("FirstGame"), 1);

    services.network.CompleteInitialization();
    EXPECT_EQ(services.network.pendingLoads(pw::AdFormat::AppOpen), 1);
    EXPECT_EQ(services.network.pendingLoads(pw::AdFormat::Interstitial), 1);
    world.StepSeconds(5);
    EXPECT_EQ(services.analytics.Count("open_app"), 1);
}

TEST_F(SdkFixture, FetchLandingAfterTheTwoSecondWaitStillSetsTheCappingButOpenAppIsDropped) {
    // Holds the fake's replies back until the Answer calls below.
    services.analytics.deferred = true;
    services.analytics.remote["inter_time"] = "40";
    AddManagers();
    world.StepSeconds(1.9);
    EXPECT_FALSE(sdk->isAdsSetupDone);
    EXPECT_EQ(services.network.initializeCalls, 0);
    // 1.9 + 0.2 = 2.1 seconds, just past the wait: the start-up goes on with the default capping
    // of 25 and starts the network without the fetch.
    world.StepSeconds(0.2);
    EXPECT_TRUE(sdk->isAdsSetupDone);
    EXPECT_EQ(services.network.initializeCalls, 1);
    EXPECT_FLOAT_EQ(sdk->timeAdsCapping(), 25);

    // The late replies still count: the dependency check is answered first, then the fetch, and
    // the capping moves from 25 to 40.
    services.analytics.AnswerDependencies();
    services.analytics.AnswerFetch(pw::FetchStatus::Success);
    EXPECT_TRUE(firebase->isRemoteDone);
    EXPECT_FLOAT_EQ(sdk->timeAdsCapping(), 40);
    world.StepSeconds(3);
    // Sent before the remote settings were done, so dropped, and never sent again.
    EXPECT_EQ(services.analytics.Count("open_app"), 0);
}

TEST_F(SdkFixture, ReadsTheNoAdsPreference) {
    // Written before the first step, because that is when the start-up reads it.
    store.SetInt("NoAds", 1);
    world.Step();
    EXPECT_TRUE(sdk->isNoAds);
}

struct DaysCase {
    const char* name;
    int previousDayOffset;  // days before today of the previous start; <0 means first launch
    int playedBefore;
    int playedAfter;
};

class OpenDays : public SdkFixture, public ::testing::WithParamInterface<DaysCase> {};

TEST_P(OpenDays, LaterDayCountsOnce) {
    const DaysCase& c = GetParam();
    const int now = int(services.device.now.ToEpochSeconds());
    // Thirty days back is earlier than the longest offset of 7, so the install comes before the
    // last opening.
    const int installed = now - 30 * 86400;
    // A first launch leaves the store empty, so the start-up has to fill in the install time
    // itself with now.
    if (c.previousDayOffset >= 0) {
        store.SetInt("timeInstall", installed);
        store.SetInt("timeLastOpen", now - c.previousDayOffset * 86400);
        store.SetInt("dayLastOpen", Today() - c.previousDayOffset);
        store.SetInt("daysPlayed", c.playedBefore);
    }
    world.Step();
    EXPECT_EQ(sdk->daysPlayed, c.playedAfter);
    EXPECT_EQ(store.GetInt("daysPlayed"), c.playedAfter);
    EXPECT_EQ(store.GetInt("dayLastOpen"), Today());
    EXPECT_EQ(store.GetInt("timeLastOpen"), now);
    EXPECT_EQ(store.GetInt("timeInstall"), c.previousDayOffset >= 0 ? installed : now);
    EXPECT_EQ(store.GetInt("NoAds", -1), 0);
}

struct ImpossibleDaysCase {
    const char* name;
    int dayLastOpen, daysPlayedBefore, daysPlayedAfter;
};

class ImpossibleDays : public SdkFixture, public ::testing::WithParamInterface<ImpossibleDaysCase> {};

// Numbers no play could have stored read as absent, with a warning, and never overflow.
TEST_P(ImpossibleDays, AreTreatedAsAbsent) {
    const ImpossibleDaysCase& c = GetParam();
    int warnings = 0;
    const int id = pw::Log::AddListener([&](pw::LogLevel level, std::string_view text) {
        warnings += level == pw::LogLevel::Warning && text.find("[ads] The stored") != std::string_view::npos;
    });
    store.SetInt("dayLastOpen", c.dayLastOpen);
    store.SetInt("daysPlayed", c.daysPlayedBefore);
    world.Step();
    // The listener captures warnings by reference, so it has to go before this function returns.
    pw::Log::RemoveListener(id);
    EXPECT_EQ(sdk->daysPlayed, c.daysPlayedAfter);
    EXPECT_EQ(store.GetInt("dayLastOpen"), Today());
    EXPECT_EQ(warnings, 1);
}

// A bad last day reads as absent and adds no day, so 3 stays 3. A bad count reads as 0, and as day
// 0 is earlier than today, one is added: 0 + 1 = 1. Each row has one bad number, hence the single
// warning.
INSTANTIATE_TEST_SUITE_P(Ads, ImpossibleDays,
                         ::testing::Values(ImpossibleDaysCase{"DayBeforeTheEpoch", INT_MIN, 3, 3},
                                           ImpossibleDaysCase{"MoreDaysPlayedThanExist", 0, INT_MAX, 1},
                                           ImpossibleDaysCase{"NegativeDaysPlayed", 0, -5, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// Days are counted when the game is opened on them, not as they pass: a week away takes 3 to 4,
// the same as one day.
INSTANTIATE_TEST_SUITE_P(Ads, OpenDays,
                         ::testing::Values(DaysCase{"FirstLaunch", -1, 0, 0}, DaysCase{"SameDay", 0, 3, 3},
                                           DaysCase{"NextDay", 1, 3, 4}, DaysCase{"WeekLater", 7, 3, 4}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
