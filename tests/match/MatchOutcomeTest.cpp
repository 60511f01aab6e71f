// What a finished match leaves behind: the finish run's coins, the stored level, the result's
// analytics and the interstitial, each once and in their order, for a win, a loss and a quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "analytics/AnalyticsManager.h"
#include "core/DataManager.h"
#include "core/StoredNumbers.h"
#include "match/GameManager.h"
#include "match/MatchOutcome.h"
#include "racers/PlayerController.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

std::string Param(const pwtest::FakeAnalyticsClient::Event* e, const char* name) {
    return pwtest::FakeAnalyticsClient::Event::Text(e, name);
}

// A match at level index 2 (started four times before) with the player on its third island,
// and the managers it reports to. Each interstitial request shows up as "interstitial" in `steps`.
struct OutcomeFixture : pwtest::StoreFixture {
    OutcomeFixture() {
        firebase = world.Create("FirebaseManager")->AddComponent<AnalyticsManager>();
        firebase->isRemoteDone = true;
        data = world.Create("DataManager")->AddComponent<DataManager>();
        ads = world.Create("AdsManager")->AddComponent<AdsManager>();
        ads->timeSinceLastAd = 1000;  // past any capping
        ads->showAdsSplash = [this](AdsManager::Callback, float) {
            steps.push_back("interstitial");
            return true;
        };
        match = world.Create("GameManager")->AddComponent<GameManager>();
        match->SetEnabled(false);  // no course of its own
        match->level = 2;
        match->timeplay = 41.7f;
        player = world.Create("Player")->AddComponent<PlayerController>();
        player->curStage = 2;
        match->player = player;
        store.SetInt("Level", 2);
        store.SetInt("count-play-2", 4);
    }
    ~OutcomeFixture() override { GameManager::instance.Reset(); }

    int Interstitials() const { return int(std::count(steps.begin(), steps.end(), "interstitial")); }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
    AnalyticsManager* firebase = nullptr;
    DataManager* data = nullptr;
    AdsManager* ads = nullptr;
    GameManager* match = nullptr;
    PlayerController* player = nullptr;
    std::vector<std::string> steps;
};

TEST_F(OutcomeFixture, AWinStoresTheNextLevelAsksForOneInterstitialThenShowsWhatFollowsThenLogsTheWin) {
    MatchOutcome::PlayerWon(match->level, match->timeplay, [this] {
        steps.push_back("next");
        EXPECT_EQ(store.GetInt("Level"), 3) << "stored before what follows";
        EXPECT_EQ(services.analytics.Count("level_complete"), 0) << "logged after what follows";
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"interstitial", "next"}));
    EXPECT_EQ(match->level, 3);
    EXPECT_EQ(store.GetInt("Level"), 3);
    ASSERT_EQ(services.analytics.Count("level_complete"), 1);
    const auto* complete = services.analytics.Last("level_complete");
    EXPECT_EQ(Param(complete, "level"), "3");
    EXPECT_EQ(Param(complete, "duration"), "41");
    EXPECT_EQ(Param(complete, "retry"), "4") << "the play counter of the level just won";
    EXPECT_EQ(services.analytics.Count("level_fail"), 0);
}

TEST_F(OutcomeFixture, AWinAtTheLastLevelPlaysItAgain) {
    match->level = StoredNumbers::kMaxLevel;
    MatchOutcome::PlayerWon(match->level, match->timeplay, nullptr);
    EXPECT_EQ(match->level, StoredNumbers::kMaxLevel);
    EXPECT_EQ(store.GetInt("Level"), StoredNumbers::kMaxLevel);
    EXPECT_EQ(Interstitials(), 1);
}

// The finish run hands its reward over with the end of the match: paid once, and already in
// the balance when the end is announced.
TEST_F(OutcomeFixture, TheFinishRunsCoinsArePaidOnceBeforeTheEndIsAnnounced) {
    data->playerData.coinCollected = 250;
    std::vector<std::pair<int, int>> seen;  // the winner and the balance at the announcement
    match->onMatchEnd.Subscribe([&](int id, CharacterBase*) { seen.emplace_back(id, data->playerData.coinCollected); });
    match->SetEndGame(0, player, 700);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 950}}));
    match->SetEndGame(2, nullptr);  // a computer racer's end pays nothing
    EXPECT_EQ(seen.back(), std::make_pair(2, 950));
    EXPECT_EQ(data->playerData.coinCollected, 950);
    EXPECT_EQ(store.GetInt("Level"), 2) << "the end panel, not the announcement, stores the level";
}

TEST_F(OutcomeFixture, ALossKeepsTheLevelAndLogsTheFailWithTheIslandReached) {
    data->playerData.coinCollected = 250;
    MatchOutcome::PlayerLost(match->level, MatchOutcome::IslandReached(player));
    EXPECT_EQ(match->level, 2);
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_EQ(data->playerData.coinCollected, 250);
    EXPECT_EQ(Interstitials(), 0) << "the interstitial waits for the winner's pose";
    ASSERT_EQ(services.analytics.Count("level_fail"), 1);
    const auto* fail = services.analytics.Last("level_fail");
    EXPECT_EQ(Param(fail, "level"), "3");
    EXPECT_EQ(Param(fail, "reason"), "fail");
    EXPECT_EQ(Param(fail, "stage-quit"), "3");
    EXPECT_EQ(services.analytics.Count("level_complete"), 0);
    MatchOutcome::AskInterstitial();  // after the pose
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(OutcomeFixture, AQuitAsksForTheInterstitialGoesHomeThenLogsTheQuit) {
    MatchOutcome::PlayerQuit(match->level, MatchOutcome::IslandReached(player), [this] {
        steps.push_back("home");
        EXPECT_EQ(services.analytics.Count("level_fail"), 0);
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"interstitial", "home"}));
    EXPECT_EQ(store.GetInt("Level"), 2);
    const auto* quit = services.analytics.Last("level_fail");
    EXPECT_EQ(Param(quit, "reason"), "quit");
    EXPECT_EQ(Param(quit, "level"), "3");
    EXPECT_EQ(Param(quit, "stage-quit"), "3");
}

TEST_F(OutcomeFixture, AQuitWithoutAMatchStillGoesHomeAndLogsNothing) {
    bool home = false;
    MatchOutcome::PlayerQuit(std::nullopt, MatchOutcome::IslandReached(nullptr), [&] { home = true; });
    EXPECT_TRUE(home);
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(services.analytics.Count("level_fail"), 0);
}

}  // namespace
