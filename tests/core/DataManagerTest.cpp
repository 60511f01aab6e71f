// The progress record and its store: the first start, stored records, unreadable texts, saving
// on every coin change and on pause, and the skin questions.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/GlobalSetting.h"
#include "core/TimeSupport.h"
#include "engine/store/PreferenceStore.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace {

// Members are destroyed in reverse order, so the world goes before the store and the services. The
// destructor body runs before that, so the world is torn down with no current store and cannot
// write into this one.
struct DataFixture : ::testing::Test {
    DataFixture() {
        // The store becomes current before the component is created, so the component cannot meet
        // a store left by another test.
        pw::PreferenceStore::SetCurrent(&store);
        data = world.Create("DataManager")->AddComponent<DataManager>();
        data->playerData.coinCollected = 100;  // the scene's starting record
        // The catalogue holds Skin_0 to Skin_7. The tests below rely on that size: 42 is outside
        // it, and two owned skins leave six free.
        for (int i = 0; i < 8; ++i) data->skinRegister.listSkin.push_back({PlayerSkin(i), "", nullptr});
    }
    ~DataFixture() override { pw::PreferenceStore::SetCurrent(nullptr); }

    pwtest::FakeServices services;
    pw::PreferenceStore store;
    pwtest::TestWorld world;
    DataManager* data = nullptr;
};

TEST_F(DataFixture, FirstStartKeepsTheStartingRecordOwnsTheFirstSkinAndWritesNothing) {
    data->LoadData();
    EXPECT_EQ(data->playerData.coinCollected, 100);
    // The starting record set by the fixture owns no skin, so Skin_0 can only have been added by
    // LoadData.
    EXPECT_EQ(data->playerData.skinCollected, std::vector<PlayerSkin>{PlayerSkin::Skin_0});
    // Loading alone writes nothing. The key appears with the first save.
    EXPECT_FALSE(store.HasKey("PlayerData"));
}

// Only the worn skin is corrected. The owned list still carries 42 after the save, so an entry the
// catalogue lacks is not lost from the record.
TEST_F(DataFixture, AStoredSkinTheCatalogueLacksIsWornAsTheFirstSkinAndSavedSo) {
    store.SetString("PlayerData", R"({"coinCollected":10,"skinUsed":42,"skinCollected":[0,42]})");
    data->LoadData();
    EXPECT_EQ(data->playerData.skinUsed, PlayerSkin::Skin_0);
    EXPECT_EQ(world.log.Count("does not have"), 1);
    data->SaveData();
    EXPECT_EQ(store.GetString("PlayerData", ""), R"({"coinCollected":10,"skinUsed":0,"skinCollected":[0,42]})");
}

// An absent member takes the default of a fresh record, not the value held in memory: without
// coinCollected the coins become 0, not 100. Skin_0 is added only to an empty owned list, so [5]
// stays as it is even though Skin_0 is the worn skin.
TEST_F(DataFixture, StoredRecordsLoadWithMissingMembersAtTheirDefaults) {
    struct Case {
        const char* text;
        int coins;
        PlayerSkin used;
        std::vector<PlayerSkin> owned;
    };
    const Case cases[] = {
        {R"({"coinCollected":10,"skinUsed":0,"skinCollected":[]})", 10, PlayerSkin::Skin_0, {PlayerSkin::Skin_0}},
        {R"({"coinCollected":150,"skinUsed":2,"skinCollected":[0,2]})",
         150,
         PlayerSkin::Skin_2,
         {PlayerSkin::Skin_0, PlayerSkin::Skin_2}},
        {R"({"skinUsed":3})", 0, PlayerSkin::Skin_3, {PlayerSkin::Skin_0}},
        {R"({"skinCollected":[5],"coinCollected":7})", 7, PlayerSkin::Skin_0, {PlayerSkin::Skin_5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The record is reset for each case, so nothing loaded by the case before can satisfy the
        // checks.
        data->playerData = PlayerData{.coinCollected = 100};
        store.SetString("PlayerData", c.text);
        data->LoadData();
        EXPECT_EQ(data->playerData.coinCollected, c.coins);
        EXPECT_EQ(data->playerData.skinUsed, c.used);
        EXPECT_EQ(data->playerData.skinCollected, c.owned);
    }
}

TEST_F(DataFixture, SavedRecordHasTheExactStoredForm) {
    data->LoadData();
    data->playerData = PlayerData{150, PlayerSkin::Skin_2, {PlayerSkin::Skin_0, PlayerSkin::Skin_2}};
    data->SaveData();
    EXPECT_EQ(store.GetString("PlayerData"), R"({"coinCollected":150,"skinUsed":2,"skinCollected":[0,2]})");
    // The record in memory is emptied first, so the equality below can only come from the stored
    // text.
    data->playerData = {};
    data->LoadData();
    EXPECT_EQ(data->playerData, (PlayerData{150, PlayerSkin::Skin_2, {PlayerSkin::Skin_0, PlayerSkin::Skin_2}}));
}

TEST_F(DataFixture, UnreadableTextKeepsTheStartingRecordAndIsKeptAsideWithAWarning) {
    // Three ways to fail: text cut off in the middle, a member of the wrong type, and valid JSON
    // that is not an object.
    for (const char* bad : {"{\"coinCollected\":15", R"({"coinCollected":"lots"})", "[1,2]"}) {
        SCOPED_TRACE(bad);
        // Without this, the second bad text would find the plain kept-aside key taken and go under
        // a numbered one, as the last step of this test shows.
        store.DeleteAll();
        data->playerData = PlayerData{.coinCollected = 100};
        store.SetString("PlayerData", bad);
        data->LoadData();
        EXPECT_EQ(data->playerData.coinCollected, 100);
        EXPECT_EQ(data->playerData.skinCollected, std::vector<PlayerSkin>{PlayerSkin::Skin_0});
        EXPECT_EQ(store.GetString("PlayerData.unreadable"), bad);
        data->SaveData();  // the next save cannot lose it
        EXPECT_EQ(store.GetString("PlayerData.unreadable"), bad);
    }
    EXPECT_EQ(world.log.Count("could not be read"), 3);
    // The loop leaves "[1,2]" under the plain key, so this text must move on to the key ending in
    // .1.
    store.SetString("PlayerData", "garbage");  // an earlier kept-aside text stays too
    data->LoadData();
    EXPECT_EQ(store.GetString("PlayerData.unreadable.1"), "garbage");
}

// 15 - 20 gives -5, and the stored text already holds it although SaveData is not called here. A
// later load would read a negative count as 0.
TEST_F(DataFixture, AddGemSpendsWithoutACheckAndSavesAtOnce) {
    data->LoadData();
    data->playerData.skinCollected.clear();
    data->playerData.coinCollected = 15;
    data->playerData.AddGem(-20);
    EXPECT_EQ(data->playerData.coinCollected, -5);
    EXPECT_EQ(store.GetString("PlayerData"), R"({"coinCollected":-5,"skinUsed":0,"skinCollected":[]})");
}

// Until LoadData has run, neither a coin change nor a pause may write. Otherwise the starting
// record with 100 + 5 coins would replace the stored 900.
TEST_F(DataFixture, NothingIsSavedBeforeTheRecordWasLoaded) {
    store.SetString("PlayerData", R"({"coinCollected":900})");
    data->playerData.AddGem(5);
    world.runtime().Pause(true);
    EXPECT_EQ(store.GetString("PlayerData"), R"({"coinCollected":900})");
    data->LoadData();
    EXPECT_EQ(data->playerData.coinCollected, 900);
}

TEST_F(DataFixture, PauseAndQuitSaveButResumeDoesNot) {
    data->LoadData();
    world.runtime().Pause(false);
    EXPECT_FALSE(store.HasKey("PlayerData"));
    world.runtime().Pause(true);
    EXPECT_TRUE(store.HasKey("PlayerData"));
    // The key is removed so that its return can only be the work of Quit.
    store.DeleteKey("PlayerData");
    world.runtime().Quit();
    EXPECT_TRUE(store.HasKey("PlayerData"));
}

TEST_F(DataFixture, SkinQuestionsCompareWithTheCatalogue) {
    PlayerData& p = data->playerData;
    p.skinCollected = {PlayerSkin::Skin_0, PlayerSkin::Skin_3};
    EXPECT_TRUE(p.CheckSkinCollected(PlayerSkin::Skin_3));
    EXPECT_FALSE(p.CheckCollectAllSkin());
    EXPECT_EQ(p.GetListSkinNotCollected().size(), 6u);
    EXPECT_EQ(p.GetListSkinNotCollected().front(), PlayerSkin::Skin_1);
    // One draw could miss an owned skin by luck, so the draw is repeated.
    for (int i = 0; i < 20; ++i) {
        PlayerSkin s = p.GetSkinNotCollected();
        EXPECT_FALSE(p.CheckSkinCollected(s));
    }
    // Eight copies of one skin pass as a full collection, because the check compares the number of
    // entries with the catalogue's eight and does not look for duplicates.
    p.skinCollected.assign(8, PlayerSkin::Skin_1);  // counts only
    EXPECT_TRUE(p.CheckCollectAllSkin());
    p.skinCollected.clear();
    // With every skin owned there is nothing left to pick, and Skin_0 comes back. The list is
    // filled backwards so that its front, Skin_7, cannot be mistaken for that answer.
    for (int i = 7; i >= 0; --i) p.skinCollected.push_back(PlayerSkin(i));
    EXPECT_EQ(p.GetSkinNotCollected(), PlayerSkin::Skin_0);
}

TEST(GlobalSettingTest, CopiesTheAdSwitchKeepsTheScreenOnAndALaterHolderGivesWay) {
    pwtest::FakeServices services;
    pw::PreferenceStore store;
    pw::PreferenceStore::SetCurrent(&store);
    // The switch is stored before the component exists, because the component copies it into
    // canShowAds.
    store.SetInt("show_ads", 0);
    pwtest::TestWorld world;
    world.StartInLoadingScene();
    auto* first = world.Create("Setting")->AddComponent<GlobalSetting>();
    EXPECT_EQ(GlobalSetting::instance, first);
    EXPECT_FALSE(first->canShowAds);
    EXPECT_TRUE(services.device.keepOn);
    world.ReloadMain();
    // A Ref turns null when its object is destroyed, so the check after the step is valid where a
    // raw pointer would dangle.
    pw::Ref<pw::GameObject> second = world.Create("Setting")->AddComponent<GlobalSetting>()->gameObject();
    world.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(GlobalSetting::instance, first);  // the first one survived the load
    pw::PreferenceStore::SetCurrent(nullptr);
}

TEST(TimeSupportTest, DayNumberChangesAtLocalMidnight) {
    pwtest::FakeServices services;
    // One second before midnight plus two seconds is 00:00:01, so the day number grows by one and
    // the seconds within the day are 1.
    services.device.now = {2024, 3, 5, 23, 59, 59};
    int before = TimeSupport::GetDayCurrent();
    services.device.Advance(2);
    EXPECT_EQ(TimeSupport::GetDayCurrent(), before + 1);
    EXPECT_EQ(TimeSupport::CurrentTimeInSecond() % 86400, 1);
}

}  // namespace
