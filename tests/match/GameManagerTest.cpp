// The match controller: which course a stored level builds, the test-map switch, the wait for
// the screens, starting and ending a match, the play counter, racer ids, play time, coins.
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdsManager.h"
#include "core/ObjectPool.h"
#include "core/PoolMember.h"
#include "course/CourseKit.h"
#include "engine/store/PreferenceStore.h"

namespace {

// A prepared course template: a course builder with one island and the end island, and a marker
// child saying which of the prepared courses it is.
void RegisterPreparedCourses(pwtest::CourseKit& kit, int count) {
    pw::TemplateRegistry& t = kit.world.runtime().templates();
    for (int n = 0; n < count; ++n) {
        std::string name = "Course_" + std::to_string(n);
        // The builder runs later, when the course is wanted, so n is captured by value. The kit is
        // captured by reference, and a template can therefore be built only while that kit is
        // alive.
        t.Register(name, [&kit, n](pw::Runtime& rt) {
            pw::GameObject* go = rt.CreateObject("Course");
            auto* m = go->AddComponent<MapManager>();
            kit.Setup(m);
            // The Island and EndGame entries each give an island and the bridge does not, hence
            // the two islands expected of a prepared course.
            m->mapRegister = {
                {MapElementType::Island}, {MapElementType::Bridge, BridgeType::Normal}, {MapElementType::EndGame}};
            go->name = "Course_" + std::to_string(n);
            return go;
        });
        kit.game->listMap.push_back(t.Find(name));
    }
}

struct MatchFixture : ::testing::Test {
    MatchFixture() {
        pw::PreferenceStore::SetCurrent(&store);
        world.runtime().RegisterScene("Loading", nullptr);
        // This runs on every load of Main and makes a new kit each time, so pointers taken from
        // the kit before a reload must not be used after it. The extra scene data comes last
        // because it works on the new kit's game object.
        world.runtime().RegisterScene("Main", [this](pw::Runtime&) {
            kit = std::make_unique<pwtest::CourseKit>(world);
            RegisterPreparedCourses(*kit, 2);
            if (dressMain) dressMain();
        });
    }
    ~MatchFixture() override { pw::PreferenceStore::SetCurrent(nullptr); }

    void LoadMain(int frames = 2) {
        world.runtime().LoadScene("Main");
        world.Step(frames);
    }
    // Usable only after the first LoadMain; until then there is no kit.
    GameManager* game() const { return kit->game; }

    pwtest::FakeServices services;
    pw::PreferenceStore store;
    pwtest::TestWorld world;
    // Declared after the world it refers to, so it is destroyed before it.
    std::unique_ptr<pwtest::CourseKit> kit;
    std::function<void()> dressMain;  // more scene data for "Main"
};

TEST_F(MatchFixture, StoredLevelPicksAPreparedCourseUpToIndexFourThenTheGenerator) {
    struct Case {
        int stored;          // -1: no key
        const char* course;  // prepared course under mapParent, or null for the generator
    };
    // With two prepared courses the results match the level modulo 2: level 3 gives course 1 and
    // level 4 gives course 0. Level 5 is the first to leave the prepared list for the generator.
    for (const Case& c : {Case{-1, "Course_0"}, Case{3, "Course_1"}, Case{4, "Course_0"}, Case{5, nullptr}}) {
        SCOPED_TRACE(c.stored);
        store.DeleteAll();
        if (c.stored >= 0) store.SetInt("Level", c.stored);
        LoadMain();
        EXPECT_EQ(game()->level, std::max(c.stored, 0));
        ASSERT_TRUE(game()->isSetupDone);
        pw::Transform* parent = game()->mapParent.Get();
        if (c.course) {
            ASSERT_EQ(parent->childCount(), 1);
            EXPECT_EQ(parent->GetChild(0)->gameObject()->name, c.course);
            EXPECT_EQ(MapManager::instance->gameObject(), parent->GetChild(0)->gameObject());
            EXPECT_EQ(MapManager::instance->listIsland.size(), 2u);
            EXPECT_EQ(kit->builder->transform()->childCount(), 0);
        } else {
            EXPECT_EQ(parent->childCount(), 0);
            EXPECT_GE(kit->builder->listIsland.size(), 6u);
        }
    }
}

TEST_F(MatchFixture, TestMapSwitchBuildsNothingAndKeepsThePlacedCourse) {
    pw::GameObject* managers = world.Create("AdsManager");
    // LoadMain switches scenes, and the ads object with its test-map switch has to survive that to
    // be seen by the new match.
    world.runtime().DontDestroyOnLoad(managers);
    managers->AddComponent<AdsManager>()->IS_TEST_MAP = true;
    dressMain = [this] { world.Create("Placed course", kit->game->mapParent.Get()); };
    LoadMain();
    ASSERT_EQ(game()->mapParent->childCount(), 1);
    EXPECT_EQ(game()->mapParent->GetChild(0)->gameObject()->name, "Placed course");
    EXPECT_TRUE(kit->builder->listIsland.empty());
    EXPECT_TRUE(game()->isSetupDone);
    EXPECT_EQ(AdsManager::instance->levelIndex(), 0);
}

TEST_F(MatchFixture, StaysBuildingUntilThePanelRegistryExistsThenShowsTheRatingOnce) {
    bool canvas = false;
    int rates = 0;
    // The hooks are set while the scene is being built, since the game object does not exist
    // earlier and its first frames already ask for the canvas.
    dressMain = [&] {
        kit->game->isCanvasReady = [&] { return canvas; };
        kit->game->onShowRate = [&] { ++rates; };
    };
    // Thirty frames without a canvas show that the match goes on waiting instead of starting after
    // a few frames.
    LoadMain(30);
    EXPECT_FALSE(game()->isSetupDone);
    EXPECT_EQ(rates, 0);
    canvas = true;
    world.Step(3);
    EXPECT_TRUE(game()->isSetupDone);
    EXPECT_FALSE(game()->isGamePlaying);
    EXPECT_EQ(rates, 1);
}

TEST_F(MatchFixture, PlayCounterCountsEveryStartOfTheLevel) {
    store.SetInt("Level", 3);
    for (int load = 0; load < 2; ++load) {
        LoadMain();
        game()->StartGame();
    }
    // The level number is part of the key. Each load makes a new game object, so a count of 2 can
    // only come from adding to the stored value.
    EXPECT_EQ(store.GetInt("count-play-3", 0), 2);
    EXPECT_FALSE(store.HasKey("count-play-4"));
}

TEST_F(MatchFixture, RacerIdsStartAtOneAfterEveryLoad) {
    for (int load = 0; load < 2; ++load) {
        LoadMain();
        // A counter carried over the reload would start the second round at 4.
        EXPECT_EQ(game()->GetIdChar(), 1);
        EXPECT_EQ(game()->GetIdChar(), 2);
        EXPECT_EQ(game()->GetIdChar(), 3);
    }
}

TEST_F(MatchFixture, StartGameOpensThePlayResetsTimeAndThePlayersIsland) {
    std::vector<std::string> calls;
    LoadMain();
    game()->onMatchStart.Subscribe([&] { calls.push_back("panels: open in-game, hide home"); });
    // Values other than zero make the reset in StartGame visible.
    game()->player->curStage = 3;
    game()->player->oldCurStage = 2;
    world.StepSeconds(1.0);
    // LoadMain has already run two frames of a sixtieth of a second, so about 1.033 seconds are
    // expected.
    EXPECT_NEAR(game()->timeplay, 1.0 + 2 / 60.0, 0.03);  // counting since the scene started
    game()->StartGame();
    EXPECT_EQ(calls, (std::vector<std::string>{"panels: open in-game, hide home"}));
    EXPECT_TRUE(game()->isGamePlaying);
    EXPECT_EQ(game()->timeplay, 0);
    EXPECT_EQ(game()->player->curStage, 0);
    EXPECT_EQ(game()->player->oldCurStage, 0);
    world.StepSeconds(0.5);
    EXPECT_NEAR(game()->timeplay, 0.5, 0.03);
}

TEST_F(MatchFixture, SetEndGameHandsTheWinnerToTheScreens) {
    LoadMain();
    std::vector<std::pair<int, CharacterBase*>> ends;
    game()->onMatchEnd.Subscribe([&](int id, CharacterBase* c) { ends.emplace_back(id, c); });
    auto* bot = world.Create("Bot")->AddComponent<CharacterBase>();
    game()->SetEndGame(2, bot);
    // This call takes no arguments and reports the player as the winner with id 0.
    game()->TestEndgame();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0], (std::pair<int, CharacterBase*>{2, bot}));
    EXPECT_EQ(ends[1].first, 0);
    EXPECT_EQ(ends[1].second, game()->player.Get());
}

TEST_F(MatchFixture, SpawnCoinThrowsCoinsNearThePointWithValuesFrom75To99) {
    LoadMain();
    const pw::Vec3 p{3, 1, 20};
    // A count of zero or below throws no coins.
    game()->SpawnCoin(0, p);
    game()->SpawnCoin(-2, p);
    std::vector<ItemGold*> coins;
    world.runtime().FindObjectsOfType(coins);
    EXPECT_TRUE(coins.empty());
    // Place and value vary from coin to coin, so 20 rounds of 3 give 60 samples to hold against
    // the limits.
    for (int round = 0; round < 20; ++round) game()->SpawnCoin(3, p);
    world.runtime().FindObjectsOfType(coins);
    ASSERT_EQ(coins.size(), 60u);
    for (ItemGold* coin : coins) {
        // The coins scatter within 1 unit of a centre 2 above the given point, here (3, 3, 20);
        // the small addition allows for float rounding.
        EXPECT_LE(pw::Vec3::Distance(coin->transform()->position(), p + pw::Vec3{0, 2, 0}), 1.0f + 1e-5f);
        EXPECT_GE(coin->coinValue, 75);
        EXPECT_LE(coin->coinValue, 99);
    }
}

TEST_F(MatchFixture, SmokeGoesBackToItsPoolAfterItsTime) {
    LoadMain();
    // The number of waiting copies is read rather than assumed, and the later checks compare with
    // it.
    const size_t waiting = ObjectPool::InactiveCount("Smoke");
    ASSERT_GE(waiting, 1u) << "the match makes its smoke before the race";
    game()->SpawnSmoke({0, 1, 0}, {3, 3, 3}, 0.5f);
    EXPECT_EQ(ObjectPool::InactiveCount("Smoke"), waiting - 1) << "a waiting copy is taken, none is built";
    // The one smoke copy out of its pool (the copies' running numbers go on from earlier scenes).
    pw::GameObject* smoke = nullptr;
    std::vector<PoolMember*> members;
    world.runtime().FindObjectsOfType(members);
    for (PoolMember* member : members)
        if (member->pool == "Smoke" && !member->inPool) smoke = member->gameObject();
    ASSERT_TRUE(smoke);
    EXPECT_EQ(smoke->transform()->localScale(), (pw::Vec3{3, 3, 3}));
    // At 0.45 seconds the smoke's half second is not over; the next 0.1 takes it to 0.55, past the
    // end, and the copy must be back in its pool.
    world.StepSeconds(0.45);
    EXPECT_TRUE(smoke->activeSelf());
    world.StepSeconds(0.1);
    EXPECT_FALSE(smoke->activeSelf());
    EXPECT_EQ(ObjectPool::InactiveCount("Smoke"), waiting);
}

}  // namespace
