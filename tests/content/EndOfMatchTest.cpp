// Both ends of a match as the game scene plays them: the computer racer's win (camera flight,
// pose, reload about 3.5 s later, level kept) and the player's win (level advanced and stored,
// the skin offer unless every skin is owned), with their analytics values.
#include <gtest/gtest.h>

#include "analytics/AnalyticsManager.h"
#include "content/EndOfMatch.h"
#include "content/Scenes.h"
#include "content/SkinModels.h"
#include "content/SkinThumbnails.h"
#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "match/GameManager.h"
#include "racers/CharacterBase.h"
#include "racers/PlayerController.h"
#include "screens/CanvasManager.h"
#include "screens/PanelEndGame.h"
#include "screens/PanelInGame.h"
#include "screens/PanelUnlockSkin.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

std::string Param(const pwtest::FakeAnalyticsClient::Event* e, const char* name) {
    return pwtest::FakeAnalyticsClient::Event::Text(e, name);
}

struct EndOfMatchFixture : pwtest::StoreFixture {
    EndOfMatchFixture() {
        pw::Runtime& rt = world.runtime();
        content::RegisterScenes(rt);
        // What the loading scene leaves behind: analytics, the progress record, the canvas.
        pw::GameObject* managers = world.Create("AppManagers");
        rt.DontDestroyOnLoad(managers);
        firebase = world.Create("FirebaseManager", managers->transform())->AddComponent<AnalyticsManager>();
        firebase->isRemoteDone = true;
        data = world.Create("DataManager", managers->transform())->AddComponent<DataManager>();
        for (int i = 0; i < content::kSkinCount; ++i)
            data->skinRegister.listSkin.push_back({PlayerSkin(i), "", nullptr});
        data->LoadData();
        pw::Canvas* canvas = pw::UiBuilder::CreateCanvas("Canvas");
        rt.DontDestroyOnLoad(canvas->gameObject());
        canvasManager = canvas->gameObject()->AddComponent<CanvasManager>();
        content::BuildMatchPanels(*canvasManager, canvas->transform());
    }

    // "Main" at level index 2, started as the home panel's button does.
    GameManager* StartMatch() {
        store.SetInt("Level", 2);
        store.SetInt("count-play-2", 3);
        world.runtime().LoadScene("Main");
        world.Step(3);
        GameManager* gm = GameManager::instance.Get();
        EXPECT_TRUE(gm && gm->isSetupDone);
        gm->StartGame();
        return gm;
    }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
    AnalyticsManager* firebase = nullptr;
    DataManager* data = nullptr;
    CanvasManager* canvasManager = nullptr;
};

TEST_F(EndOfMatchFixture, AComputerWinFliesToTheWinnerPosesAndReplaysTheLevel) {
    GameManager* gm = StartMatch();
    pw::Ref<GameManager> match = gm;
    CharacterBase* winner = gm->listAllPlayer[1].Get();
    ASSERT_EQ(winner->idCharacter, 1);
    world.StepSeconds(0.5);
    // The winner at rest on the finish line, where its path ends.
    winner->StopAllCoroutines();
    pw::Tweens::KillTweensOf(winner->transform());
    gm->SetEndGame(1, winner);

    EXPECT_FALSE(gm->isGamePlaying);
    EXPECT_TRUE(canvasManager->panelEndGame->gameObject()->activeSelf());
    const auto* fail = services.analytics.Last("level_fail");
    EXPECT_EQ(Param(fail, "level"), "3");
    EXPECT_EQ(Param(fail, "reason"), "fail");
    EXPECT_EQ(Param(fail, "stage-quit"), "1");

    world.StepSeconds(1.45);
    EXPECT_NE(winner->anim->GetInteger("stage"), PanelEndGame::kWinnerPose) << "the pose waits for the camera";
    world.StepSeconds(0.1);
    const pw::Vec3 framed = winner->transform()->position() + winner->transCam->localPosition();
    EXPECT_LT((pw::Camera::main()->transform()->position() - framed).Magnitude(), 0.01f);
    EXPECT_EQ(winner->anim->GetInteger("stage"), PanelEndGame::kWinnerPose);

    world.StepSeconds(1.9);  // 3.45 s after the win
    EXPECT_TRUE(match) << "reloaded too early";
    world.StepSeconds(0.15);
    EXPECT_FALSE(match) << "no reload about 3.5 s after the win";
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->level, 2);
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_FALSE(canvasManager->panelEndGame->gameObject()->activeSelf());
    EXPECT_EQ(services.analytics.Count("level_complete"), 0);
}

TEST_F(EndOfMatchFixture, APlayerWinAdvancesTheLevelAndOffersASkinWhoseDeclineWaitsTwoSeconds) {
    GameManager* gm = StartMatch();
    pw::Ref<GameManager> match = gm;
    world.StepSeconds(0.5);
    gm->timeplay = 41.3f;       // a match that long, without the computer racers reaching the end
    gm->isGamePlaying = false;  // the finish run clears it before it reports the win
    gm->SetEndGame(0, gm->player.Get());

    EXPECT_EQ(gm->level, 3);
    EXPECT_EQ(store.GetInt("Level"), 3);
    const auto* complete = services.analytics.Last("level_complete");
    EXPECT_EQ(Param(complete, "level"), "3");
    EXPECT_EQ(Param(complete, "duration"), "41");
    EXPECT_EQ(Param(complete, "retry"), "4");

    PanelUnlockSkin* offer = canvasManager->panelUnlockSkin.Get();
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    EXPECT_FALSE(data->playerData.CheckSkinCollected(offer->skinId));
    EXPECT_EQ(offer->imgPicture->texture(), content::SkinThumbnails::TextureOf(offer->skinId)) << "the offered skin's picture";
    EXPECT_TRUE(offer->imgSkin->gameObject()->activeInHierarchy()) << "headless, its drawn portrait stands in";
    world.StepSeconds(1.95);
    EXPECT_FALSE(offer->objNoThanks->activeSelf());
    world.StepSeconds(0.1);
    EXPECT_TRUE(offer->objNoThanks->activeSelf());
    EXPECT_TRUE(match) << "the offer holds the reload";

    offer->BtnNoThanks();
    world.Step(2);
    EXPECT_FALSE(match);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->level, 3);
}

// A winner still running sideways while the camera flies: the camera ends straight behind it,
// with the winner in the middle of the view, not beside an empty stretch of snow.
TEST_F(EndOfMatchFixture, TheCameraFramesAWinnerThatKeepsRunningSideways) {
    GameManager* gm = StartMatch();
    CharacterBase* winner = gm->listAllPlayer[1].Get();
    winner->StopAllCoroutines();
    pw::Tweens::KillTweensOf(winner->transform());
    winner->transform()->SetEulerAngles({0, 90, 0});  // facing +x
    gm->SetEndGame(1, winner);
    pw::Tweens::MoveX(winner->transform(), winner->transform()->position().x + 3, 1.0f);
    world.StepSeconds(1.6);
    pw::Camera* camera = pw::Camera::main();
    const pw::Vec3 px = camera->WorldToScreenPoint(winner->transform()->position() + pw::Vec3{0, 1, 0}, 1080, 1920);
    EXPECT_NEAR(px.x / 1080, 0.5f, 0.05f);
    // Between the result banner at the top and the ad banner at the bottom (y from the bottom).
    EXPECT_GT(px.y / 1920, 0.3f);
    EXPECT_LT(px.y / 1920, 0.6f);
}

// Calm motion: the camera is on the winner at once instead of flying there; the pose and the
// reload keep their times.
TEST_F(EndOfMatchFixture, CalmMotionCutsToTheWinner) {
    store.SetInt("CALM_MOTION", 1);
    GameManager* gm = StartMatch();
    CharacterBase* winner = gm->listAllPlayer[1].Get();
    winner->StopAllCoroutines();
    pw::Tweens::KillTweensOf(winner->transform());
    gm->SetEndGame(1, winner);
    world.Step(1);
    const pw::Vec3 framed = winner->transform()->position() + winner->transCam->localPosition();
    EXPECT_LT((pw::Camera::main()->transform()->position() - framed).Magnitude(), 0.01f);
    EXPECT_NE(winner->anim->GetInteger("stage"), PanelEndGame::kWinnerPose);
    world.StepSeconds(1.6);
    EXPECT_EQ(winner->anim->GetInteger("stage"), PanelEndGame::kWinnerPose);
}

// The coins the match earned count up to the new balance on the result banner, which stays
// drawn above the skin offer's dark backdrop.
TEST_F(EndOfMatchFixture, AWinShowsTheCoinsEarnedCountingUpAboveTheSkinOffer) {
    data->playerData.coinCollected = 250;
    GameManager* gm = StartMatch();
    data->playerData.AddGem(700);  // the finish run's reward
    gm->isGamePlaying = false;
    gm->SetEndGame(0, gm->player.Get());
    PanelEndGame* panel = canvasManager->panelEndGame.Get();
    PanelUnlockSkin* offer = canvasManager->panelUnlockSkin.Get();
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    EXPECT_GT(panel->transform()->GetSiblingIndex(), offer->transform()->GetSiblingIndex());
    ASSERT_TRUE(panel->objCoins->activeSelf());
    EXPECT_EQ(panel->txtEarned->text, "+700");
    EXPECT_EQ(panel->txtBalance->text, "250");
    world.StepSeconds(PanelEndGame::kCountDelay + PanelEndGame::kCountTime / 2);
    const int halfway = std::stoi(panel->txtBalance->text);
    EXPECT_GT(halfway, 250);
    EXPECT_LT(halfway, 950);
    world.StepSeconds(PanelEndGame::kCountTime);
    EXPECT_EQ(panel->txtBalance->text, "950");
}

TEST_F(EndOfMatchFixture, AComputerWinShowsNoCoins) {
    GameManager* gm = StartMatch();
    gm->SetEndGame(1, gm->listAllPlayer[1].Get());
    EXPECT_FALSE(canvasManager->panelEndGame->objCoins->activeSelf());
}

// With no skin left to offer, nothing holds the reload, so it comes within two frames of the win.
TEST_F(EndOfMatchFixture, APlayerWinWithEverySkinOwnedReloadsAtOnceWithoutAnOffer) {
    // Emptied first so that each skin id is in the list exactly once, whatever LoadData put there.
    data->playerData.skinCollected.clear();
    for (int i = 0; i < content::kSkinCount; ++i) data->playerData.skinCollected.push_back(PlayerSkin(i));
    GameManager* gm = StartMatch();
    pw::Ref<GameManager> match = gm;
    gm->isGamePlaying = false;
    gm->SetEndGame(0, gm->player.Get());
    // The stored level checked below must be 3, one above the starting 2; counting both reports
    // would make it 4.
    gm->SetEndGame(0, gm->player.Get());  // a second report of the same win advances nothing
    EXPECT_FALSE(canvasManager->panelUnlockSkin->gameObject()->activeSelf());
    world.Step(2);
    EXPECT_FALSE(match);
    EXPECT_EQ(store.GetInt("Level"), 3);
}

TEST_F(EndOfMatchFixture, ClaimingTheOfferedSkinOwnsAndWearsItThenReloads) {
    GameManager* gm = StartMatch();
    pw::Ref<GameManager> match = gm;
    gm->isGamePlaying = false;
    gm->SetEndGame(0, gm->player.Get());
    PanelUnlockSkin* offer = canvasManager->panelUnlockSkin.Get();
    const PlayerSkin offered = offer->skinId;
    offer->ClaimSkin();
    EXPECT_TRUE(data->playerData.CheckSkinCollected(offered));
    EXPECT_EQ(data->playerData.skinUsed, offered);
    world.Step(2);
    EXPECT_FALSE(match);
    // The new match's player wears it.
    ASSERT_TRUE(GameManager::instance && GameManager::instance->player);
    EXPECT_EQ(GameManager::instance->player->anim->gameObject()->name, content::SkinName(int(offered)));
}

TEST_F(EndOfMatchFixture, TheInMatchPanelShowsTheLevelAndItsHomeButtonAbandonsTheMatch) {
    GameManager* gm = StartMatch();
    pw::Ref<GameManager> match = gm;
    PanelInGame* panel = canvasManager->panelInGame.Get();
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->txtLevel->text, "Level 3");
    gm->player->curStage = 1;
    panel->OnBtnHome();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    const auto* quit = services.analytics.Last("level_fail");
    EXPECT_EQ(Param(quit, "reason"), "quit");
    EXPECT_EQ(Param(quit, "stage-quit"), "2");
    world.Step(2);
    EXPECT_FALSE(match);
    EXPECT_EQ(store.GetInt("Level"), 2);
}

TEST_F(EndOfMatchFixture, BackGoesHomeWhileTheMatchRunsButNotOnceItHasEnded) {
    GameManager* gm = StartMatch();
    pw::Ref<GameManager> match = gm;
    PanelInGame* panel = canvasManager->panelInGame.Get();
    gm->isGamePlaying = false;  // over: the end panel has the say
    world.runtime().ui().Cancel();
    world.Step(2);
    EXPECT_TRUE(match && panel->gameObject()->activeSelf());
    gm->isGamePlaying = true;
    world.runtime().ui().Cancel();
    world.Step(2);
    EXPECT_FALSE(match) << "back is the home button";
}

}  // namespace
