// The home panel and the skin shop as the game builds them: the level line, the name field,
// the level-switching actions, and the shop's coin rule, roulette and cells.
#include <gtest/gtest.h>

#include "ads/AdsTestWorld.h"
#include "ads/MediationAds.h"
#include "analytics/AnalyticsManager.h"
#include "content/HomePanels.h"
#include "content/Scenes.h"
#include "content/SkinModels.h"
#include "content/SkinThumbnails.h"
#include "core/DataManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiBuilder.h"
#include "match/GameManager.h"
#include "racers/PlayerController.h"
#include "screens/CanvasManager.h"
#include "screens/ItemShop.h"
#include "screens/PanelHome.h"
#include "screens/PanelShop.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

// Builds the parts that outlive a scene (managers, canvas, home and shop panels) once per test;
// the game scene is loaded separately by the tests that need it. Order matters: scenes are
// registered before any load, the skin list is filled before the player data is loaded, and the
// canvas exists before its panels are built.
struct HomeFixture : pwtest::StoreFixture {
    HomeFixture() {
        pw::Screen::SetSize(1080, 1920);
        pw::Runtime& rt = world.runtime();
        content::RegisterScenes(rt);
        pw::GameObject* managers = world.Create("AppManagers");
        // The managers and the canvas must survive LoadMain, since the fixture keeps raw pointers
        // into both.
        rt.DontDestroyOnLoad(managers);
        world.Create("FirebaseManager", managers->transform())->AddComponent<AnalyticsManager>()->isRemoteDone = true;
        data = world.Create("DataManager", managers->transform())->AddComponent<DataManager>();
        // Entries are added in enum order, so list position k belongs to PlayerSkin(k).
        for (int i = 0; i < content::kSkinCount; ++i)
            data->skinRegister.listSkin.push_back({PlayerSkin(i), "", rt.templates().Find(content::SkinName(i))});
        data->LoadData();
        pw::Canvas* ui = pw::UiBuilder::CreateCanvas("Canvas");
        rt.DontDestroyOnLoad(ui->gameObject());
        canvas = ui->gameObject()->AddComponent<CanvasManager>();
        home = content::BuildHomePanel(*canvas);
        shop = content::BuildShopPanel(*canvas);
    }

    // Stores the level index first, because the match controller takes its level from the store as
    // the scene starts. The steps let the load finish. The returned pointer is good until the next
    // load; tests that reload hold a Ref instead.
    GameManager* LoadMain(int level) {
        store.SetInt("Level", level);
        world.runtime().LoadScene("Main");
        world.Step(3);
        return GameManager::instance.Get();
    }
    void ShowHome() {
        canvas->ShowPanel(PanelKind::Home);
        world.Step();
    }
    // Owns exactly these skins, wears the first, with that balance.
    void Own(std::vector<PlayerSkin> skins, int coins) {
        // The list must not be empty, since its front becomes the worn skin.
        data->playerData.skinCollected = skins;
        data->playerData.skinUsed = skins.front();
        data->playerData.coinCollected = coins;
    }
    // A cell counts as highlighted when its background is its own chosen sprite. The index k is
    // both the cell's position and the skin's number.
    bool Highlighted(int k) const { return shop->listItem[size_t(k)]->imgLayout->sprite == shop->listItem[size_t(k)]->sprChoose; }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
    DataManager* data = nullptr;
    CanvasManager* canvas = nullptr;
    PanelHome* home = nullptr;
    PanelShop* shop = nullptr;
};

TEST_F(HomeFixture, ShowsLevelAsTheStoredIndexPlusOneWithTheBalanceAndName) {
    struct Case {
        int stored;
        const char* shown;
    };
    for (Case c : {Case{0, "Level 1"}, Case{4, "Level 5"}, Case{41, "Level 42"}}) {
        store.SetInt("Level", c.stored);
        // Written straight into the record, so the panel must read the balance when it is shown.
        data->playerData.coinCollected = 1250;
        ShowHome();
        EXPECT_EQ(home->txtLevel->text, c.shown);
        EXPECT_EQ(home->txtGold->text, "1250");
        // No name has been stored in this test, so the field falls back to the default.
        EXPECT_EQ(home->txtPlayerName->text(), "Player");
        // Hiding the panel makes the next case a real show, which refreshes the texts.
        canvas->HidePanel(PanelKind::Home);
    }
}

TEST_F(HomeFixture, AnEditedNameIsStoredAndLabelsThePlayersRacer) {
    GameManager* gm = LoadMain(0);
    ASSERT_TRUE(gm && gm->player && gm->player->txtName);
    ShowHome();
    // Setting the text is enough to store the name and relabel the racer, with no step in between.
    // The letters outside ASCII check that the name passes through unchanged.
    home->txtPlayerName->SetText("Snøwy 雪");
    EXPECT_EQ(store.GetString("player_name"), "Snøwy 雪");
    EXPECT_EQ(gm->player->txtName->text, "Snøwy 雪");
}

TEST_F(HomeFixture, PreviousLevelAtTheFirstLevelDoesNothingElsewhereStoresAndReloads) {
    // The Ref is how a reload is detected: it turns false when the old scene's controller is
    // destroyed.
    pw::Ref<GameManager> first = LoadMain(0);
    ASSERT_TRUE(first);
    home->PreLv();
    world.Step(2);
    EXPECT_TRUE(first) << "no reload at level index 0";
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(store.GetInt("Level", -1), 0);

    pw::Ref<GameManager> third = LoadMain(3);
    ASSERT_EQ(third->level, 3);
    home->PreLv();
    world.Step(3);
    EXPECT_FALSE(third) << "the game scene was reloaded";
    // Index 3 goes down to 2 in the store, and the new controller must have picked that value up.
    EXPECT_EQ(store.GetInt("Level", -1), 2);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->level, 2);
}

TEST_F(HomeFixture, TheBiggerBallRewardStartsTheMatchWithTheBigBall) {
    GameManager* gm = LoadMain(0);
    ASSERT_TRUE(gm && gm->player);
    ShowHome();
    // The match is expected to be running as soon as this call returns, without a step.
    home->ShowADS();
    EXPECT_TRUE(gm->isGamePlaying);
    // The reward's size ends up in the racer's timeRun, so that field is what shows the big ball
    // was given.
    EXPECT_FLOAT_EQ(gm->player->timeRun, float(PanelHome::kBiggerBallSize));
    EXPECT_EQ(store.GetInt("Played"), 1);
}

TEST_F(HomeFixture, TheCoinUnlockNeedsFiveThousandAndSpendsThem) {
    LoadMain(0);
    struct Case {
        int coins;
        bool enabled;
    };
    // 4999 is one coin short and 5000 is exactly enough, so the limit is inclusive. Each case
    // opens and closes the shop, because the button's state is worked out on opening.
    for (Case c : {Case{4999, false}, Case{5000, true}, Case{12000, true}}) {
        Own({PlayerSkin::Skin_0}, c.coins);
        shop->OnShow();
        EXPECT_EQ(shop->btnUnlockCoin->interactable, c.enabled) << c.coins;
        shop->OnClose();
    }

    Own({PlayerSkin::Skin_0}, 5000);
    shop->OnShow();
    EXPECT_FALSE(canvas->panelHome->activeSelf());
    // The coins go at the press, before the roulette has chosen a skin, so both the label and the
    // record already read 0 while it is still rolling.
    shop->btnUnlockCoin->Press();
    EXPECT_EQ(shop->txtGold->text, "0");
    EXPECT_EQ(data->playerData.coinCollected, 0);
    EXPECT_FALSE(shop->btnClose->interactable) << "no closing while the roulette runs";
    // Long enough for the whole roulette to finish and the skin to be granted.
    world.StepSeconds(2.3);
    EXPECT_TRUE(shop->btnClose->interactable);
    ASSERT_EQ(data->playerData.skinCollected.size(), 2u);
    // The won skin is appended behind the one already owned, so it sits at index 1.
    const PlayerSkin won = data->playerData.skinCollected[1];
    EXPECT_EQ(won, shop->lastDraw());
    EXPECT_EQ(data->playerData.skinUsed, won) << "the new skin is worn";
    EXPECT_TRUE(Highlighted(int(won)));
    EXPECT_FALSE(shop->btnUnlockCoin->interactable);
    // A stray call with too few coins spends nothing.
    shop->UnlockRandom(true);
    // The direct call goes around the disabled button, so the balance check has to be in
    // UnlockRandom itself: with 0 coins it neither spends nor starts a roll.
    EXPECT_EQ(data->playerData.coinCollected, 0);
    EXPECT_FALSE(shop->isRolling());
}

TEST_F(HomeFixture, WithOneSkinLeftEveryRouletteStepLandsOnItAndUnlocksIt) {
    LoadMain(0);
    std::vector<PlayerSkin> owned;
    for (int i = 0; i < content::kSkinCount; ++i)
        if (i != 5) owned.push_back(PlayerSkin(i));
    // Everything but skin 5 is owned, which leaves a single candidate and makes the random draw
    // predictable. The zero balance shows that this route needs no coins.
    Own(owned, 0);
    shop->OnShow();
    shop->AdsDone();
    // Each pass looks before it steps, so the first one sees the cell already highlighted by
    // AdsDone.
    for (int step = 0; step < PanelShop::kRouletteSteps; ++step) {
        EXPECT_TRUE(Highlighted(5)) << "step " << step;
        EXPECT_EQ(shop->lastDraw(), PlayerSkin::Skin_5);
        world.StepSeconds(PanelShop::kRouletteStep);
    }
    // Two spare frames cover rounding in the summed step times, so the final unlock has run before
    // the checks.
    world.Step(2);
    EXPECT_TRUE(data->playerData.CheckSkinCollected(PlayerSkin::Skin_5));
    EXPECT_EQ(data->playerData.skinUsed, PlayerSkin::Skin_5);
    EXPECT_TRUE(data->playerData.CheckCollectAllSkin());
    EXPECT_FALSE(shop->btnUnlockCoin->interactable);
    // With nothing left to win, both unlock buttons are off, whatever the coins or ads.
    EXPECT_FALSE(shop->btnUnlockAds->interactable);
}

TEST_F(HomeFixture, WithoutARendererEveryCellShowsItsDrawnPortraitInPlaceOfItsSkinsPicture) {
    LoadMain(0);
    shop->OnShow();
    world.Step();
    for (int k = 0; k < content::kSkinCount; ++k) {
        SCOPED_TRACE(k);
        // The icon is held as a more general type; the cast both checks that it is a picture and
        // gives access to its texture.
        auto* picture = dynamic_cast<pw::RawImage*>(shop->listItem[size_t(k)]->imgIcon.Get());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->texture(), content::SkinThumbnails::TextureOf(PlayerSkin(k)));
        // The right texture is assigned but cannot be displayed without a renderer, so the drawn
        // fallback must be present and active instead.
        EXPECT_FALSE(picture->showing());
        ASSERT_TRUE(picture->fallback);
        EXPECT_TRUE(picture->fallback->activeInHierarchy());
    }
}

TEST_F(HomeFixture, LockedCellsShowAFaintSilhouetteAndIgnoreTaps) {
    LoadMain(0);
    Own({PlayerSkin::Skin_0, PlayerSkin::Skin_2}, 0);
    shop->OnShow();
    // Skins 0 and 2 are owned, so cell 3 is locked and cell 2 can be worn.
    ItemShop* locked = shop->listItem[3].Get();
    EXPECT_EQ(locked->imgIcon->color, ItemShop::kLockedTint);
    EXPECT_TRUE(locked->objLock->activeSelf());
    // Tapping a locked cell must neither wear the skin nor add it to the collection.
    locked->BtnSelect();
    EXPECT_EQ(data->playerData.skinUsed, PlayerSkin::Skin_0);
    EXPECT_FALSE(data->playerData.CheckSkinCollected(PlayerSkin::Skin_3));

    ItemShop* owned = shop->listItem[2].Get();
    EXPECT_EQ(owned->imgIcon->color, ItemShop::kOwnedTint);
    owned->BtnSelect();
    EXPECT_EQ(data->playerData.skinUsed, PlayerSkin::Skin_2);
    EXPECT_TRUE(Highlighted(2));
    // The highlight moves with the worn skin, so the previous cell has to lose it.
    EXPECT_FALSE(Highlighted(0));
    shop->OnClose();
    // Closing the shop brings back the home panel that opening it had hidden.
    EXPECT_TRUE(canvas->panelHome->activeSelf());
    EXPECT_FALSE(shop->gameObject()->activeSelf());
}

// The shop's advertisement unlock over fake ad services, with no game scene (the skin goes
// straight onto the record).
class ShopWithAds : public pwtest::AdsTest {
protected:
    // The ad service is created and initialised before the shop exists. No scene is loaded
    // afterwards, so nothing here has to be marked to survive a load.
    void SetUp() override {
        pw::Screen::SetSize(1080, 1920);
        Make<MediationAds>("Max");
        fakes.mediation.CompleteInitialization();
        data = world.Create("DataManager")->AddComponent<DataManager>();
        // The model templates are null because no racer is there to be dressed; the tests look at
        // the record alone.
        for (int i = 0; i < content::kSkinCount; ++i) data->skinRegister.listSkin.push_back({PlayerSkin(i), "", nullptr});
        data->LoadData();
        // Too little for the 5000 coin unlock, and not zero, so any coins taken by the
        // advertisement route would show.
        data->playerData.coinCollected = 300;
        pw::Canvas* ui = pw::UiBuilder::CreateCanvas("Canvas");
        canvas = ui->gameObject()->AddComponent<CanvasManager>();
        // Opening the shop hides the home panel, so that panel is built here too.
        content::BuildHomePanel(*canvas);
        shop = content::BuildShopPanel(*canvas);
        world.Step();
    }
    DataManager* data = nullptr;
    CanvasManager* canvas = nullptr;
    PanelShop* shop = nullptr;
};

TEST_F(ShopWithAds, AnUnfinishedAdGivesNothingAndAGrantedOneRollsWithoutTakingCoins) {
    shop->OnShow();
    EXPECT_FALSE(shop->btnUnlockAds->interactable) << "no advertisement ready";
    fakes.mediation.CompleteLoad(fakes.mediation.rewarded);
    // The button follows ad readiness while the shop stays open; the step gives it the chance to
    // notice the load.
    world.Step();
    ASSERT_TRUE(shop->btnUnlockAds->interactable) << "the ad loaded while the shop is open";

    shop->btnUnlockAds->Press();
    fakes.mediation.FireDisplayed(fakes.mediation.rewarded);
    fakes.mediation.FireHidden(fakes.mediation.rewarded);  // closed before the reward
    world.Step(2);
    EXPECT_FALSE(shop->isRolling());
    // Still just the skin the player began with.
    EXPECT_EQ(data->playerData.skinCollected.size(), 1u);
    EXPECT_FALSE(shop->btnUnlockAds->interactable) << "the used advertisement is gone";

    // Each advertisement can be used once, so a second one has to be loaded before the next press.
    fakes.mediation.CompleteLoad(fakes.mediation.rewarded);
    world.Step();
    shop->btnUnlockAds->Press();
    fakes.mediation.FireDisplayed(fakes.mediation.rewarded);
    // The reward arrives between display and hiding. This one event is the difference from the
    // first attempt, which gave nothing.
    fakes.mediation.FireReward();
    fakes.mediation.FireHidden(fakes.mediation.rewarded);
    world.Step(2);
    EXPECT_TRUE(shop->isRolling());
    world.StepSeconds(2.4);
    EXPECT_EQ(data->playerData.skinCollected.size(), 2u);
    // The balance is unchanged after a full roll, so the advertisement alone paid for the skin.
    EXPECT_EQ(data->playerData.coinCollected, 300);
}

}  // namespace
