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
#include "match/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "racers/AIPlayer.h"
#include "racers/PlayerController.h"
#include "racers/ScoreWin.h"
#include "screens/SwitchScene.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace {

class WholeLevel : public ::testing::Test {
public:
    WholeLevel() {
        pw::PreferenceStore::SetInstance(&store);
        store.SetInt(PrefKeys::Level, 0);
        content::RegisterScenes(world.runtime());
        world.runtime().LoadScene("Loading");
        world.Step();
        runner = world.Create("Runner")->AddComponent<pelliwick::AutoplayRunner>();
        runner->matches = 2;
        runner->quitWhenDone = false;
        runner->print = [this](const std::string& line) { lines.push_back(line); };
    }
    ~WholeLevel() override { pw::PreferenceStore::SetInstance(nullptr); }

    template <class F>
    bool RunUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += pwtest::TestWorld::kFrame) {
            world.Step();
            if (done()) return true;
        }
        return false;
    }

    // The computer racers stay at the start, so the bot's finish is certain.
    void HoldComputerRacers() {
        std::vector<AIPlayer*> racers;
        world.runtime().FindObjectsOfType(racers);
        for (AIPlayer* ai : racers) {
            ai->StopAllCoroutines();
            pw::Tweens::KillTweensOf(ai->transform());
            ai->isBlockControl = true;
        }
    }

    pwtest::FakeServices services;
    pw::PreferenceStore store;
    pwtest::TestWorld world;
    pelliwick::AutoplayRunner* runner = nullptr;
    std::vector<std::string> lines;
};

TEST_F(WholeLevel, TheBotFinishesTheFirstLevelIsPaidAndTheNextLevelLoads) {
    ASSERT_TRUE(RunUntil([] { return GameManager::ins && GameManager::ins->isGamePlaying; }, 30));
    HoldComputerRacers();
    pw::Ref<GameManager> first = GameManager::ins;
    pw::Ref<PlayerController> player = first->player;
    const int coinsBefore = DataManager::ins->playerData.coinCollected;

    ASSERT_TRUE(RunUntil([&] { return player && player->_isEndGame; }, 150)) << "the bot reached the finish";
    EXPECT_FALSE(first->isGamePlaying) << "the finish run ends the match for everyone";
    ASSERT_TRUE(RunUntil([&] { return !lines.empty(); }, 20)) << "the ball rolled and the win was reported";
    EXPECT_EQ(lines[0].rfind("{\"level\":1,\"winner\":0,", 0), 0u) << lines[0];

    const int paid = ScoreWin::score * CharacterBase::kCoinsPerPoint;
    EXPECT_GT(ScoreWin::score, 0);
    EXPECT_EQ(DataManager::ins->playerData.coinCollected, coinsBefore + paid);
    std::optional<PlayerData> saved = PlayerData::FromJson(store.GetString(PrefKeys::PlayerData, ""));
    ASSERT_TRUE(saved) << "the record is saved";
    EXPECT_EQ(saved->coinCollected, coinsBefore + paid);
    EXPECT_EQ(store.GetInt(PrefKeys::Level, 0), 1) << "the level advanced";

    // The skin offer is answered, then the scene reloads behind the curtain.
    bool curtain = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            curtain = curtain || (SwitchScene::ins && SwitchScene::ins->isSwitching());
            return !first && GameManager::ins && GameManager::ins->isSetupDone;
        },
        60))
        << "the game scene came back";
    EXPECT_TRUE(curtain) << "behind the fade curtain";
    EXPECT_EQ(GameManager::ins->level, 1) << "at the next level";
}

}  // namespace
