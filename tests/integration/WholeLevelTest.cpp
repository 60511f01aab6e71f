// A whole prepared level played headless by the bot, from the loading screen to the reload: the
// finish run kicks the ball down the scoring track, its coins are saved in "PlayerData", "Level"
// advances and the game scene comes back behind the curtain for the next level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AutoplayRunner.h"
#include "content/Scenes.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "engine/core/GameObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "match/GameManager.h"
#include "racers/AIPlayer.h"
#include "racers/PlayerController.h"
#include "racers/ScoreZone.h"
#include "screens/SwitchScene.h"
#include "support/BotMatch.h"

namespace {

// Two matches from the first level.
class WholeLevel : public pwtest::BotMatch {
public:
    WholeLevel() : BotMatch(1, 2) {}
};

TEST_F(WholeLevel, TheBotFinishesTheFirstLevelIsPaidAndTheNextLevelLoads) {
    ASSERT_TRUE(RunUntil([] { return GameManager::instance && GameManager::instance->isGamePlaying; }, 30));
    HoldComputerRacers();
    pw::Ref<GameManager> first = GameManager::instance;
    pw::Ref<PlayerController> player = first->player;
    const int coinsBefore = DataManager::instance->playerData.coinCollected;

    ASSERT_TRUE(RunUntil([&] { return player && player->isRaceOver; }, 150)) << "the bot reached the finish";
    EXPECT_FALSE(first->isGamePlaying) << "the finish run ends the match for everyone";
    ASSERT_TRUE(RunUntil([&] { return !lines.empty(); }, 20)) << "the ball rolled and the win was reported";
    EXPECT_EQ(lines[0].rfind("{\"level\":1,\"winner\":0,", 0), 0u) << lines[0];

    const int paid = ScoreZone::score * CharacterBase::kCoinsPerPoint;
    EXPECT_GT(ScoreZone::score, 0);
    EXPECT_EQ(DataManager::instance->playerData.coinCollected, coinsBefore + paid);
    std::optional<PlayerData> saved = PlayerData::FromJson(store.GetString(PrefKeys::PlayerData, ""));
    ASSERT_TRUE(saved) << "the record is saved";
    EXPECT_EQ(saved->coinCollected, coinsBefore + paid);
    EXPECT_EQ(store.GetInt(PrefKeys::Level, 0), 1) << "the level advanced";

    // The skin offer is answered, then the scene reloads behind the curtain.
    bool curtain = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            curtain = curtain || (SwitchScene::instance && SwitchScene::instance->isSwitching());
            return !first && GameManager::instance && GameManager::instance->isSetupDone;
        },
        60))
        << "the game scene came back";
    EXPECT_TRUE(curtain) << "behind the fade curtain";
    EXPECT_EQ(GameManager::instance->level, 1) << "at the next level";
}

}  // namespace

namespace {

// A save no play could have written: the last level there is, and nearly all the coins an int holds.
class WholeLevelFromTheTop : public pwtest::BotMatch {
public:
    WholeLevelFromTheTop()
        : BotMatch(1, 1, [](pw::PreferenceStore& s) {
              s.SetInt(PrefKeys::Level, 2147483647);
              s.SetString(PrefKeys::PlayerData, "{\"coinCollected\":2147483000,\"skinUsed\":0,\"skinCollected\":[0]}");
          }) {}
};

TEST_F(WholeLevelFromTheTop, AWinAtTheTopKeepsLevelAndCoinsInRange) {
    ASSERT_TRUE(RunUntil([] { return GameManager::instance && GameManager::instance->isGamePlaying; }, 30));
    HoldComputerRacers();
    EXPECT_EQ(GameManager::instance->level, StoredNumbers::kMaxLevel) << "read as the highest level there is";
    pw::Ref<PlayerController> player = GameManager::instance->player;
    ASSERT_TRUE(RunUntil([&] { return !lines.empty(); }, 180)) << "the match was played and won";
    EXPECT_EQ(lines[0].rfind("{\"level\":" + std::to_string(StoredNumbers::kMaxLevel + 1) + ",\"winner\":0,", 0), 0u)
        << lines[0];
    EXPECT_EQ(store.GetInt(PrefKeys::Level, 0), StoredNumbers::kMaxLevel) << "a win at the top plays it again";
    EXPECT_EQ(DataManager::instance->playerData.coinCollected, 2147483647) << "the coins stop at the most there can be";
    std::optional<PlayerData> saved = PlayerData::FromJson(store.GetString(PrefKeys::PlayerData, ""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->coinCollected, 2147483647);
}

}  // namespace
