// Every analytics event with its parameters and gate, the first-win rule, the login day, and
// the remote settings: defaults, a late fetch, failed fetches and values that cannot be read.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteValues.h"
#include "engine/store/PreferenceStore.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

// Creates the manager without calling Setup, so `isRemoteDone` is false at the start. Tests either
// run Setup or set the flag by hand to let events through.
struct AnalyticsFixture : pwtest::StoreFixture {
    AnalyticsFixture() { firebase = world.Create("Firebase")->AddComponent<AnalyticsManager>(); }
    const pwtest::FakeAnalyticsClient::Event* Only(const char* name) {
        EXPECT_EQ(services.analytics.Count(name), 1) << name;
        return services.analytics.Last(name);
    }

    // Built before the world and destroyed after it, so the manager still has its services during
    // the world's teardown.
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    AnalyticsManager* firebase = nullptr;
};

// What an event waits for. Readiness needs the remote settings to be done, Release needs a build
// and a host that are both not for development, and None is sent in any case.
enum class Gate { Readiness, Release, None };

// An expected parameter. `type` is compared with the name the parameter gives its own type, and
// `value` is text so that strings, integers and doubles fit in one table.
struct Param {
    const char* name;
    const char* type;
    std::string value;
};

// One event: its name, its gate, the call that sends it and its parameters in the order they are
// sent.
struct EventRow {
    const char* event;
    Gate gate;
    std::function<void(AnalyticsManager&)> send;
    std::vector<Param> params;
};

// Turns a parameter value into text for comparison. Doubles go through std::to_string, which keeps
// six decimals (0.25 becomes "0.250000"), so expected doubles in the table are built the same way.
// Differences below the sixth decimal go unnoticed.
std::string ValueText(const pw::AnalyticsParameter& p) {
    if (auto* s = std::get_if<std::string>(&p.value)) return *s;
    if (auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
    return std::to_string(std::get<double>(p.value));
}

// The contract for event names, parameters and gates, used by the two tests that follow. Both run
// every row, so an event added here is checked for content and gate alike.
std::vector<EventRow> EventTable() {
    // Captured by value in its row, because the returned functions are called after this local is
    // gone.
    const ImpressionData impression{"VN", "HouseNet", "unit-1", "inter-place", 0.25, "interstitial"};
    using F = AnalyticsManager;
    // Some rules are easy to miss in these rows. The three-argument LogEvent names its parameter
    // by adding "empty" to the given text: "4" gives "4empty", and no text gives just "empty".
    // Many numbers, such as the level in level_start, go out as strings. The game_start, game_end
    // and ad_start calls send the level plus one (2 becomes 3), while ad_close sends it as given.
    // The app-open amount is divided in float before it becomes a double, and the expected value
    // repeats that.
    return {
        {"open_app", Gate::Readiness, [](F& f) { f.LogEvent("open_app"); }, {}},
        {"first_loading_complete",
         Gate::Readiness,
         [](F& f) { f.LogEvent("first_loading_complete", "", 0); },
         {{"empty", "long", "0"}}},
        {"level_start",
         Gate::Readiness,
         [](F& f) { f.LogLevelStart(3, 2); },
         {{"level", "string", "3"}, {"day", "string", "D0"}, {"stage", "string", "2"}}},
        {"level_complete",
         Gate::Readiness,
         [](F& f) { f.LogLevelComplete(3, 42, 5); },
         {{"level", "string", "3"}, {"duration", "string", "42"}, {"retry", "string", "5"}}},
        {"level_fail",
         Gate::Readiness,
         [](F& f) { f.LogLevelFail(4, "quit", 2); },
         {{"level", "string", "4"}, {"reason", "string", "quit"}, {"stage-quit", "long", "2"}}},
        {"ad_inter_show",
         Gate::Readiness,
         [](F& f) { f.LogInterShow(2); },
         {{"level", "string", "2"}, {"day", "string", "D0"}}},
        {"ad_inter_loaded", Gate::Readiness, [](F& f) { f.LogInterLoaded(); }, {}},
        {"ad_banner_show",
         Gate::Readiness,
         [](F& f) { f.LogBannerShow(6); },
         {{"level", "string", "6"}, {"day", "string", "D0"}}},
        {"ads_reward_complete",
         Gate::Readiness,
         [](F& f) { f.LogRewardComplete("add-size", 0); },
         {{"placement", "string", "add-size"}, {"level", "string", "0"}, {"day", "string", "D0"}}},
        {"inter_attemp", Gate::Readiness, [](F& f) { f.LogEvent("inter_attemp"); }, {}},
        {"inter_max", Gate::Readiness, [](F& f) { f.LogEvent("inter_max"); }, {}},
        {"inter_admob", Gate::Readiness, [](F& f) { f.LogEvent("inter_admob"); }, {}},
        {"inter_lost", Gate::Readiness, [](F& f) { f.LogEvent("inter_lost"); }, {}},
        {"inter_max_loaded", Gate::Readiness, [](F& f) { f.LogEvent("inter_max_loaded"); }, {}},
        {"inter_max_load_failed", Gate::Readiness, [](F& f) { f.LogEvent("inter_max_load_failed"); }, {}},
        {"inter_max_show_failed", Gate::Readiness, [](F& f) { f.LogEvent("inter_max_show_failed"); }, {}},
        {"inter_max_dismis", Gate::Readiness, [](F& f) { f.LogEvent("inter_max_dismis"); }, {}},
        {"show_inter_max",
         Gate::Readiness,
         [](F& f) { f.LogEvent("show_inter_max", "show_inter_max", 0); },
         {{"show_inter_maxempty", "long", "0"}}},
        {"show_reward_max",
         Gate::Readiness,
         [](F& f) { f.LogEvent("show_reward_max", "show_reward_max", 0); },
         {{"show_reward_maxempty", "long", "0"}}},
        {"load_banner_max", Gate::Readiness, [](F& f) { f.LogEvent("load_banner_max"); }, {}},
        {"af_AOA", Gate::Readiness, [](F& f) { f.LogEvent("af_AOA", "", 0); }, {{"empty", "long", "0"}}},
        {"Rate", Gate::Readiness, [](F& f) { f.LogEvent("Rate", "4", 0); }, {{"4empty", "long", "0"}}},
        {"ad_impression",
         Gate::Release,
         [impression](F& f) { f.LogRevenuePaid(impression); },
         {{"ad_platform", "string", "applovin"},
          {"ad_source", "string", "HouseNet"},
          {"ad_unit_name", "string", "unit-1"},
          {"currency", "string", "USD"},
          {"value", "double", std::to_string(0.25)},
          {"placement", "string", "inter-place"},
          {"country_code", "string", "VN"},
          {"ad_format", "string", "interstitial"}}},
        {"ad_impression",
         Gate::None,
         [](F& f) { f.LogRevenueMediation("HouseNet", "unit-2", "REWARDED", 0.5); },
         {{"ad_platform", "string", "AppLovin"},
          {"ad_source", "string", "HouseNet"},
          {"ad_unit_name", "string", "unit-2"},
          {"ad_format", "string", "REWARDED"},
          {"value", "double", std::to_string(0.5)},
          {"currency", "string", "USD"}}},
        {"ad_impression",
         Gate::None,
         [](F& f) { f.LogRevenueAppOpen("source-7", 2000); },
         {{"ad_platform", "string", "AdMob"},
          {"ad_source", "string", "AdMob Network"},
          {"ad_unit_name", "string", "source-7"},
          {"ad_format", "string", "Open Ads"},
          {"currency", "string", "USD"},
          {"value", "double", std::to_string(double(2000.0f / 1000000.0f))}}},
        {"af_inters_admob", Gate::Release, [](F& f) { f.LogAdsInterShowAdmob(); }, {}},
        {"ads_inter_display_fail_admob", Gate::Release, [](F& f) { f.LogAdsInterDisplayFailAdmob(); }, {}},
        {"ads_inter_load_fail_admob", Gate::Release, [](F& f) { f.LogAdsInterLoadFailAdmob(); }, {}},
        {"reward_click", Gate::Release, [](F& f) { f.LogAdsRewardClick("p"); }, {{"placement", "string", "p"}}},
        {"af_reward", Gate::Release, [](F& f) { f.LogAdsRewardShow("p"); }, {{"placement", "string", "p"}}},
        {"reward_fail",
         Gate::Release,
         [](F& f) { f.LogAdsRewardFail("p", "timeout"); },
         {{"placement", "string", "p"}, {"errormsg", "string", "timeout"}}},
        {"reward_complete", Gate::Release, [](F& f) { f.LogAdsRewardComplete("p"); }, {{"placement", "string", "p"}}},
        {"inter_attempt", Gate::Release, [](F& f) { f.LogAdsInterClick(); }, {}},
        {"af_inters", Gate::Release, [](F& f) { f.LogAdsInterShow(9); }, {}},
        {"ads_inter_display_fail", Gate::Release, [](F& f) { f.LogAdsInterDisplayFail(); }, {}},
        {"ads_inter_load_fail", Gate::Release, [](F& f) { f.LogAdsInterLoadFail(); }, {}},
        {"ads_inter_load_fail_lastest", Gate::Release, [](F& f) { f.LogAdsInterLoadFailLatest(); }, {}},
        {"game_start",
         Gate::Readiness,
         [](F& f) { f.LogGameStart(2, 1, 4); },
         {{"current_level", "long", "3"}, {"lose_count", "long", "1"}, {"try_count", "long", "4"}}},
        {"game_end",
         Gate::Readiness,
         [](F& f) { f.LogGameEnd(2, 1, 4, 61, "win"); },
         {{"current_level", "long", "3"},
          {"lose_count", "long", "1"},
          {"try_count", "long", "4"},
          {"run_time", "long", "61"},
          {"result", "string", "win"}}},
        {"ad_start",
         Gate::Readiness,
         [](F& f) { f.LogAdStart(2, "home", "inter"); },
         {{"current_level", "long", "3"}, {"ad_location", "string", "home"}, {"ad_type", "string", "inter"}}},
        {"ad_close",
         Gate::None,
         [](F& f) { f.LogAdClose(2, "home", "inter", "closed"); },
         {{"current_level", "long", "2"},
          {"ad_location", "string", "home"},
          {"ad_type", "string", "inter"},
          {"ad_result", "string", "closed"}}},
    };
}

TEST_F(AnalyticsFixture, EveryEventWithItsParameterNamesTypesAndValues) {
    firebase->Setup();
    // The fake client answers during Setup, so the readiness gate is already open here. If it
    // weren't, each readiness row would fail for the same reason.
    ASSERT_TRUE(firebase->isRemoteDone);
    for (const EventRow& row : EventTable()) {
        store.DeleteAll();  // fresh first-win keys and login day for each row
        services.analytics.events.clear();
        row.send(*firebase);
        // The total is checked, not just the count for this name, so a call that sends a second
        // event fails too. The assertion also protects the access to element 0.
        ASSERT_EQ(services.analytics.events.size(), 1u) << row.event;
        const auto& event = services.analytics.events[0];
        EXPECT_EQ(event.name, row.event);
        // Sizes must match before the loop indexes both lists. Parameters are compared by
        // position, so a changed order fails even if names and values are right.
        ASSERT_EQ(event.parameters.size(), row.params.size()) << row.event;
        for (size_t i = 0; i < row.params.size(); ++i) {
            const pw::AnalyticsParameter& got = event.parameters[i];
            EXPECT_EQ(got.name, row.params[i].name) << row.event;
            EXPECT_STREQ(got.TypeName(), row.params[i].type) << row.event << " " << got.name;
            EXPECT_EQ(ValueText(got), row.params[i].value) << row.event << " " << got.name;
        }
    }
}

TEST_F(AnalyticsFixture, EachEventFollowsItsGate) {
    // One state of the game and the device; `what` only labels a failure.
    struct Condition {
        const char* what;
        bool remoteDone, developmentBuild, developmentHost;
    };
    // Each of the first three rows closes one gate by one cause. Before the remote settings,
    // release events still go out; on a development build or host, readiness events still do. The
    // last row opens everything.
    const Condition conditions[] = {
        {"before the remote settings", false, false, false},
        {"development build", true, true, false},
        {"development host", true, false, true},
        {"release, ready", true, false, false},
    };
    for (const Condition& c : conditions) {
        services.device.developmentBuild = c.developmentBuild;
        services.device.developmentHost = c.developmentHost;
        for (const EventRow& row : EventTable()) {
            // Without this, a level_complete sent under an earlier condition would leave its
            // first-win key behind and block the level events here.
            store.DeleteAll();
            services.analytics.events.clear();
            // Set for each row, after the store is wiped and right before the event is sent, so no
            // row inherits the flag from the one before.
            firebase->isRemoteDone = c.remoteDone;
            row.send(*firebase);
            // For example, level_start on a development build has Readiness and remoteDone true,
            // so one event is expected; af_inters has Release there and expects none.
            bool expected = row.gate == Gate::None || (row.gate == Gate::Readiness && c.remoteDone) ||
                            (row.gate == Gate::Release && !c.developmentBuild && !c.developmentHost);
            EXPECT_EQ(services.analytics.Count(row.event), expected ? 1 : 0) << row.event << ", " << c.what;
        }
    }
}

TEST_F(AnalyticsFixture, LevelEventsStopOnceTheLevelIsFirstWon) {
    firebase->isRemoteDone = true;
    firebase->LogLevelStart(3, 1);
    firebase->LogLevelFail(3, "fail", 2);
    // Neither starting nor failing a level writes the key; only a completed one does.
    EXPECT_FALSE(store.HasKey("first_win_level_3"));
    // The first win is sent and then recorded, so this event itself isn't blocked by the key it
    // writes.
    firebase->LogLevelComplete(3, 80, 2);
    EXPECT_EQ(store.GetInt("first_win_level_3"), 1);

    // All three calls for level 3 are dropped, since its key is now set. Level 4 has a key of its
    // own, so its start is sent, giving four events in total.
    firebase->LogLevelStart(3, 1);
    firebase->LogLevelFail(3, "quit", 1);
    firebase->LogLevelComplete(3, 20, 3);
    firebase->LogLevelStart(4, 1);
    EXPECT_EQ(services.analytics.Names(),
              (std::vector<std::string>{"level_start", "level_fail", "level_complete", "level_start"}));
    EXPECT_EQ(services.analytics.Last("level_start")->Find("level")->value, pw::AnalyticsParameter::Value("4"));
}

TEST_F(AnalyticsFixture, LevelCompleteDroppedBeforeTheRemoteSettingsLeavesTheLevelUnwon) {
    // Setup hasn't run, so the gate is closed. The key is written only along with a sent event;
    // otherwise the real first win would never be reported.
    firebase->LogLevelComplete(2, 10, 1);
    EXPECT_FALSE(store.HasKey("first_win_level_2"));
}

TEST_F(AnalyticsFixture, LoginDayCountsLocalDaysOnWhichEventsWereSent) {
    firebase->isRemoteDone = true;
    // Reads the day from the newest event, so each check belongs to the call just before it.
    auto day = [&] { return std::get<std::string>(services.analytics.events.back().Find("day")->value); };
    firebase->LogInterShow(1);
    EXPECT_EQ(day(), "D0");
    // Five hours later it is still the same local day, so the counter stays at D0.
    services.device.Advance(5 * 3600);
    firebase->LogBannerShow(1);
    EXPECT_EQ(day(), "D0");
    services.device.Advance(24 * 3600);
    firebase->LogLevelStart(1, 1);
    EXPECT_EQ(day(), "D1");
    // The counter goes up by one for a new day however long the gap: three days after D1 give D2,
    // not D4.
    services.device.Advance(3 * 24 * 3600);  // days without play are not counted
    firebase->LogRewardComplete("add-size", 0);
    EXPECT_EQ(day(), "D2");
}

TEST_F(AnalyticsFixture, CreationWritesTheStoredDefaultsOnlyWhenAbsent) {
    EXPECT_EQ(AnalyticsManager::instance.Get(), firebase);
    EXPECT_EQ(store.GetInt("inter_time"), 25);
    EXPECT_EQ(store.GetInt("inter_resume"), 1);
    EXPECT_EQ(store.GetInt("rate_config"), 3);
    // Stands for a value stored by an earlier session. Creating another manager must find the key
    // present and leave the 7 alone.
    store.SetInt("inter_time", 7);
    world.Create("Second")->AddComponent<AnalyticsManager>();
    EXPECT_EQ(store.GetInt("inter_time"), 7);
    EXPECT_EQ(AnalyticsManager::instance.Get(), firebase);  // the first one stays registered
}

// Uses plain TEST because the world has to start in the loading scene before any manager is
// created, and the fixture would create one in its constructor.
TEST(AnalyticsManagerScenes, TheFirstInstanceSurvivesSceneLoadsAndALaterOneDoesNot) {
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    world.StartInLoadingScene();
    // Held through Ref, which turns false once its object is destroyed; a raw pointer would dangle
    // after the scene load.
    pw::Ref<AnalyticsManager> first = world.Create("First")->AddComponent<AnalyticsManager>();
    pw::Ref<AnalyticsManager> second = world.Create("Second")->AddComponent<AnalyticsManager>();
    world.ReloadMain(2);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(AnalyticsManager::instance, first);
}

TEST_F(AnalyticsFixture, SetupBringsUpTheServiceAndFetchesWithoutCache) {
    // The values before Setup runs. Setup itself changes some of them before any fetch is
    // answered, so these checks have to come first.
    EXPECT_EQ(RemoteValues::Current().RateInLevel, 2);
    EXPECT_FALSE(RemoteValues::Current().isUseEmoji);
    // Remote values arrive as text. 4294967299 is 4294967296 + 3, that is 2^32 + 3, so keeping the
    // low 32 bits leaves 3.
    services.analytics.remote = {{"inter_time", "40"},   {"collapse_time", "12"}, {"isCheckInternet", "false"},
                                 {"isNoel", "true"},     {"isUseMrec", "true"},   {"enable_animal", "false"},
                                 {"LEVEL_SHOW_RATE", "4294967299"}};
    firebase->Setup();
    EXPECT_TRUE(firebase->app);
    EXPECT_TRUE(firebase->isRemoteDone);
    EXPECT_TRUE(services.analytics.uncaughtAsFatal);
    EXPECT_DOUBLE_EQ(services.analytics.sessionTimeout, 1800);
    EXPECT_EQ(services.analytics.fetches, 1);
    // A cache time of zero makes the service fetch fresh values instead of reusing those of an
    // earlier fetch.
    EXPECT_EQ(services.analytics.lastCacheSeconds, 0);
    const RemoteValues& v = RemoteValues::Current();
    EXPECT_FLOAT_EQ(v.timeAdsCapping, 40);
    EXPECT_FLOAT_EQ(v.timeAdsCappingBanner, 12);
    EXPECT_FALSE(v.isCheckInternet);
    EXPECT_TRUE(v.isNoel);
    EXPECT_TRUE(v.isUseMrec);
    EXPECT_FALSE(v.enableAnimalMode);
    EXPECT_EQ(v.RateInLevel, 3);  // truncated to 32 bits
    // No fetched key sets this one: it was false before Setup and is true after it.
    EXPECT_TRUE(v.isUseEmoji);
    EXPECT_TRUE(world.log.Contains("fetchTasking"));
}

TEST_F(AnalyticsFixture, AKeyTheFetchedFileLacksKeepsItsValueFromBeforeTheFetch) {
    // Only one key is delivered. A missing key must not be read as false or 0, which would switch
    // features off or take the capping away.
    services.analytics.remote = {{"inter_time", "40"}};
    firebase->Setup();
    const RemoteValues& v = RemoteValues::Current();
    EXPECT_FLOAT_EQ(v.timeAdsCapping, 40);
    EXPECT_TRUE(v.enableAnimalMode) << "animal bosses stay on";
    // Setup raises the threshold from 2 to 10000 before the fetch, and with no LEVEL_SHOW_RATE in
    // the answer it stays there.
    EXPECT_EQ(v.RateInLevel, 10000) << "the rating threshold stays where it was set before the fetch";
    EXPECT_TRUE(v.isCheckInternet) << "the internet check stays on";
    EXPECT_FLOAT_EQ(v.timeAdsCappingBanner, 25);

    // The second answer lacks inter_time, so the 40 from the first fetch has to survive. `v`
    // refers to the current values and sees the update without being fetched again.
    services.analytics.remote = {{"enable_animal", "true"}};
    firebase->FetchRemoteData();
    EXPECT_TRUE(v.enableAnimalMode);
    EXPECT_FLOAT_EQ(v.timeAdsCapping, 40) << "interstitials stay 40 s apart, not 2 s";
}

TEST_F(AnalyticsFixture, AFetchLandingAfterTheStartUpWaitStillApplies) {
    // Holds back the client's answers until the test gives them, so dependencies and fetch can
    // finish at chosen moments.
    services.analytics.deferred = true;
    services.analytics.remote = {{"inter_time", "40"}, {"LEVEL_SHOW_RATE", "5"}};
    firebase->Setup();
    // Lets the fetch start; its answer is still outstanding while the 2.5 s pass.
    services.analytics.AnswerDependencies();
    world.StepSeconds(2.5);
    EXPECT_FALSE(firebase->isRemoteDone);
    firebase->LogEvent("open_app");  // the start-up sequence moved on: dropped, not queued
    EXPECT_FLOAT_EQ(RemoteValues::Current().timeAdsCapping, 25);
    EXPECT_EQ(RemoteValues::Current().RateInLevel, 10000);

    // The answer is applied whenever it comes: the capping goes from 25 to 40 and the threshold
    // from 10000 to 5. The gate opens too, and as the earlier open_app was dropped, the one sent
    // next is the only one counted.
    services.analytics.AnswerFetch(pw::FetchStatus::Success);
    EXPECT_TRUE(firebase->isRemoteDone);
    EXPECT_FLOAT_EQ(RemoteValues::Current().timeAdsCapping, 40);
    EXPECT_EQ(RemoteValues::Current().RateInLevel, 5);
    firebase->LogEvent("open_app");
    EXPECT_EQ(services.analytics.Count("open_app"), 1);
}

TEST_F(AnalyticsFixture, AFailedOrCancelledFetchKeepsTheValuesButLetsEventsFlow) {
    for (pw::FetchStatus status : {pw::FetchStatus::Failure, pw::FetchStatus::Cancelled}) {
        // Puts the values back to their defaults, so the second status is judged on its own and
        // not on what the first left behind.
        RemoteValues::ResetKey();
        services.analytics.fetchStatus = status;
        // The service does hold a 40, but a fetch that failed or was cancelled must not apply it,
        // so the capping stays at 25. The gate opens all the same; otherwise a player without a
        // connection would send no readiness events.
        services.analytics.remote = {{"inter_time", "40"}};
        firebase->Setup();
        EXPECT_TRUE(firebase->isRemoteDone);
        EXPECT_FLOAT_EQ(RemoteValues::Current().timeAdsCapping, 25);
        EXPECT_EQ(RemoteValues::Current().RateInLevel, 10000);
    }
    EXPECT_TRUE(world.log.Contains("Fetch encountered an error."));
    EXPECT_TRUE(world.log.Contains("Fetch canceled."));
}

TEST_F(AnalyticsFixture, UnavailableDependenciesLeaveTheRemoteNeverDone) {
    // Without its dependencies the service is never brought up: no app, no fetch, and so nothing
    // that could open the gate.
    services.analytics.dependencyStatus = pw::DependencyStatus::UnavailableMissing;
    firebase->Setup();
    world.StepSeconds(3);
    EXPECT_FALSE(firebase->isRemoteDone);
    EXPECT_FALSE(firebase->app);
    EXPECT_EQ(services.analytics.fetches, 0);
    // The threshold is raised before the dependency answer matters, so it holds even when the
    // service can't start.
    EXPECT_EQ(RemoteValues::Current().RateInLevel, 10000);
    EXPECT_TRUE(world.log.Contains("Could not resolve all Firebase dependencies: "));
    firebase->LogLevelStart(1, 1);
    EXPECT_TRUE(services.analytics.events.empty());
}

TEST_F(AnalyticsFixture, AValueThatCannotBeReadKeepsItsFieldWithAWarningAndRefetchesABoundedNumberOfTimes) {
    // Two values have the wrong form for their fields: "soon" is no number and "maybe" is no
    // boolean. The keys are read one by one, so the five good ones still apply.
    services.analytics.remote = {{"inter_time", "soon"},       {"collapse_time", "15"}, {"isCheckInternet", "true"},
                                 {"isNoel", "maybe"},          {"isUseMrec", "true"},   {"enable_animal", "true"},
                                 {"LEVEL_SHOW_RATE", "7"}};
    firebase->Setup();
    const RemoteValues& v = RemoteValues::Current();
    EXPECT_FLOAT_EQ(v.timeAdsCapping, 25);  // kept
    EXPECT_FALSE(v.isNoel);                 // kept
    EXPECT_FLOAT_EQ(v.timeAdsCappingBanner, 15);
    EXPECT_TRUE(v.isUseMrec);
    EXPECT_EQ(v.RateInLevel, 7);
    EXPECT_TRUE(firebase->isRemoteDone);
    // An unreadable value leads to another fetch, in case the next answer is better. The same bad
    // text comes back each time, so the first fetch is followed by kMaxReadRetries more and then
    // it stops, with the gate open.
    EXPECT_EQ(services.analytics.fetches, 1 + AnalyticsManager::kMaxReadRetries);
    EXPECT_TRUE(world.log.Contains("remote value \"inter_time\" could not be read"));
    EXPECT_TRUE(world.log.Contains("remote value \"isNoel\" could not be read"));
}

// Fails on each event, as a client that has gone down would.
struct ThrowingAnalytics : pwtest::FakeAnalyticsClient {
    void LogEvent(std::string_view, std::span<const pw::AnalyticsParameter>) override {
        throw std::runtime_error("client down");
    }
};

// Throws without ever calling its completion, so code that waits for that callback alone would
// never finish the fetch.
struct RefusingActivation : pwtest::FakeAnalyticsClient {
    void Activate(std::function<void(bool)>) override { throw std::runtime_error("activation refused"); }
};

TEST_F(AnalyticsFixture, AnActivationThatThrowsStillReadsTheValuesAndEndsTheFetch) {
    RefusingActivation refusing;
    refusing.remote = {{"inter_time", "40"}};
    // Installed before Setup, which is what leads to the activation call.
    pw::Services::SetAnalytics(&refusing);
    EXPECT_NO_THROW(firebase->Setup());
    // The exception must not skip the step that ends the fetch, or readiness events would stay
    // blocked for the whole session.
    EXPECT_TRUE(firebase->isRemoteDone);
    EXPECT_TRUE(world.log.Contains("fetchTasking"));
    EXPECT_TRUE(world.log.Contains("Activating the fetched remote values failed (activation refused)"));
    // The replacement is a local; the services must stop pointing at it before it is destroyed.
    pw::Services::SetAnalytics(&services.analytics);
}

TEST_F(AnalyticsFixture, AFailingClientNeverStopsTheGame) {
    ThrowingAnalytics throwing;
    pw::Services::SetAnalytics(&throwing);
    // Opens the gate, so level_start really reaches the client and throws there instead of being
    // dropped earlier.
    firebase->isRemoteDone = true;
    EXPECT_NO_THROW(firebase->LogLevelStart(1, 1));
    // This event has no gate and takes its own path to the client, so it is tried separately.
    EXPECT_NO_THROW(firebase->LogRevenueAppOpen("s", 10));
    EXPECT_TRUE(world.log.Contains("event \"level_start\" was dropped: client down"));
    pw::Services::SetAnalytics(&services.analytics);
}

}  // namespace
