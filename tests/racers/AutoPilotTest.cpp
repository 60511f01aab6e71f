// The built-in bot on the shipped first level, headless: it rolls snow, lines up with its own
// bridge, builds it and crosses, island after island; the match runner starts the match as the
// start button does and prints the match's line when the match ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AutoplayRunner.h"
#include "bridges/SnowBridge.h"
#include "content/GameLayers.h"
#include "content/Scenes.h"
#include "course/ConnectorManager.h"
#include "course/IslandManager.h"
#include "course/MapManager.h"
#include "engine/input/Input.h"
#include "engine/store/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "racers/AIPlayer.h"
#include "racers/AutoPilot.h"
#include "racers/RacerKit.h"
#include "support/BotMatch.h"

namespace {

class AutoPilotLevel : public pwtest::BotMatch {
public:
    explicit AutoPilotLevel(int level = 1) : BotMatch(level, 1) {}

    // The loading screen loads the game scene and the runner presses start: true once the
    // match runs, with `player` its racer.
    bool MatchRuns(double seconds = 30) {
        const bool runs =
            RunUntil([] { return GameManager::instance && GameManager::instance->isGamePlaying; }, seconds);
        player = runs ? GameManager::instance->player.Get() : nullptr;
        return runs && player;
    }

    AutoPilot* Bot() { return world.runtime().FindObjectOfType<AutoPilot>(); }
    SnowBridge* OwnBridge(int stage) const {
        return dynamic_cast<SnowBridge*>(ConnectorManager::instance->GetConnector(stage, 0));
    }

    pw::Ref<PlayerController> player;
};

TEST_F(AutoPilotLevel, RollsSnowThenBuildsAndCrossesItsOwnBridges) {
    ASSERT_TRUE(MatchRuns()) << "the runner starts the match";
    HoldComputerRacers();
    SnowBridge* first = OwnBridge(0);
    ASSERT_NE(first, nullptr);
    std::vector<AutoPilot::Plan> seen;
    auto note = [&] {
        if (AutoPilot* bot = Bot(); bot && (seen.empty() || seen.back() != bot->plan())) seen.push_back(bot->plan());
        return player->curStage >= 1;
    };
    ASSERT_TRUE(RunUntil(note, 60)) << "crossed the first bridge";
    EXPECT_TRUE(first->isCrossed());
    EXPECT_NEAR(first->curScale, first->maxScale, 1e-3f);
    EXPECT_NEAR(player->transform()->position().x, first->transform()->position().x, 0.3f)
        << "it went over its own lane";
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], AutoPilot::Plan::RollSnow);
    EXPECT_NE(std::find(seen.begin(), seen.end(), AutoPilot::Plan::ToBridge), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), AutoPilot::Plan::Build), seen.end());
    const int islands = int(MapManager::instance->listIsland.size());
    EXPECT_TRUE(RunUntil([&] { return !player || player->curStage == islands - 1; }, 120) && player)
        << "and every bridge after it, the stair too";
    EXPECT_GT(player->animalsHit, 0) << "the sheep of the second island were in the way of its ball";
}

TEST_F(AutoPilotLevel, GoesBackForSnowWhenItsBallBreaksOnTheBridge) {
    ASSERT_TRUE(MatchRuns());
    SnowBridge* first = OwnBridge(0);
    ASSERT_TRUE(RunUntil([&] { return player->isInBridge; }, 60));
    pwtest::RacerKit::GiveBall(player.Get(), 0.6f);  // too little for the rest of the bridge
    bool wentBack = false;
    EXPECT_TRUE(RunUntil(
        [&] {
            if (AutoPilot* bot = Bot()) wentBack = wentBack || bot->plan() == AutoPilot::Plan::BackForSnow;
            return player->curStage >= 1;
        },
        90));
    EXPECT_TRUE(wentBack);
    EXPECT_TRUE(first->isCrossed());
}

// A generated level whose course has ice spikes on islands the bot must cross.
class AutoPilotTraps : public AutoPilotLevel {
public:
    AutoPilotTraps() : AutoPilotLevel(20) {}
};

TEST_F(AutoPilotTraps, TheBotRunsRoundTheIceSpikesOfItsIslands) {
    ASSERT_TRUE(MatchRuns());
    HoldComputerRacers();
    int lastTrapIsland = -1;
    const auto& islands = MapManager::instance->listIsland;
    for (size_t k = 0; k < islands.size(); ++k)
        if (islands[k] && !islands[k]->listTrap.empty()) lastTrapIsland = int(k);
    ASSERT_GE(lastTrapIsland, 1) << "this level's course has ice spikes past its first island";
    int trapHits = 0;
    bool down = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const bool nowDown = player->animStage == CharacterStage::Die;
            if (nowDown && !down && player->lastHitBy && player->lastHitBy->gameObject()->tag == "Trap") ++trapHits;
            down = nowDown;
            return player->curStage > lastTrapIsland;
        },
        240))
        << "it got past the last island with spikes";
    EXPECT_EQ(trapHits, 0);
}

TEST_F(AutoPilotLevel, TheRunnerPrintsTheMatchAndReplaysALostLevel) {
    ASSERT_TRUE(MatchRuns());
    runner->matches = 2;
    world.StepSeconds(3);
    GameManager::instance->SetEndGame(2, nullptr);  // a computer racer got there first
    world.Step();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    EXPECT_EQ(line.rfind("{\"level\":1,\"winner\":2,\"time\":", 0), 0u) << line;
    // How often the bot was knocked down in those 3 s depends on the other racers' play.
    EXPECT_NE(line.find(",\"coins\":0,\"knockdowns\":"), std::string::npos) << line;
    EXPECT_EQ(line.back(), '}') << line;
    pw::Ref<GameManager> old = GameManager::instance;
    world.StepSeconds(pelliwick::AutoplayRunner::kTakeOverWait + 0.5);
    EXPECT_FALSE(old) << "with no end panel to do it, the runner reloaded the game scene";
    EXPECT_EQ(store.GetInt("Level", 0), 0) << "a lost level is played again";
    ASSERT_TRUE(RunUntil([] { return GameManager::instance && GameManager::instance->isGamePlaying; }, 5))
        << "and the next match starts";
    GameManager::instance->SetEndGame(0, GameManager::instance->player.Get());
    world.StepSeconds(pelliwick::AutoplayRunner::kTakeOverWait + 0.5);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("{\"level\":1,\"winner\":0,", 0), 0u) << lines[1];
    EXPECT_TRUE(GameManager::instance) << "done after two matches: nothing more is reloaded";
}

// Whether a boss cuts the bot off on its run from (0, 0) to its bridge at (0, 8), the racer the
// faster of the two unless told otherwise. One at its heels only falls back: kiting it round the
// island instead left a full ball with nothing to do.
TEST(AutoPilotChase, ABossCutsTheRunOffOnlyFromAheadOrWhenFaster) {
    struct Case {
        const char* what;
        pw::Vec3 beast;
        float chaser;
        bool cutsOff;
    };
    const Case cases[] = {
        {"at its heels", {0, 0, -4.1f}, 4, false},
        {"behind and to one side", {-3, 0, -3}, 4, false},
        {"between it and the bridge", {0, 0, 5}, 4, true},
        {"beside the way near the bridge", {3, 0, 7}, 4, true},
        {"at its heels and faster", {0, 0, -4.1f}, 6, true},
        {"far off to one side", {8, 0, 2}, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AutoPilot::CutsOff({0, 0, 0}, {0, 0, 8}, 5, c.beast, c.chaser, 1.5f), c.cutsOff);
    }
}

// The second level's ice and lava bridges: it slides and rides across them too.
class AutoPilotIceAndLava : public AutoPilotLevel {
public:
    AutoPilotIceAndLava() : AutoPilotLevel(2) {}
};

TEST_F(AutoPilotIceAndLava, CrossesEveryBridgeOfTheSecondLevel) {
    ASSERT_TRUE(MatchRuns());
    HoldComputerRacers();
    const int islands = int(MapManager::instance->listIsland.size());
    ASSERT_EQ(islands, 5);
    bool iced = false, lava = false;
    EXPECT_TRUE(RunUntil(
        [&] {
            iced = iced || player->animStage == CharacterStage::Ice_Move;
            lava = lava || player->animStage == CharacterStage::Lava_Move;
            return player->curStage == islands - 1;
        },
        180))
        << "stuck on island " << player->curStage;
    EXPECT_TRUE(iced);
    EXPECT_TRUE(lava);
}

}  // namespace
