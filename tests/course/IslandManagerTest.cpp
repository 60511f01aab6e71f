// Islands: the rising boss chance and its reset, forced bosses and the animal switch, paths of
// distinct way points (and a request for more than the island has), the season decoration.
#include <gtest/gtest.h>

#include "analytics/RemoteValues.h"
#include "course/CourseKit.h"
#include "engine/Random.h"

namespace {

// Each test gets its own test world holding one instantiated Island_1, with the kit's game
// component disabled so that the island is driven by direct calls. Bosses are judged by counting
// the Animal components below the island, and paths by comparing the returned points. The boss
// chance lives in the static addRatio, which outlasts a fixture, so it is zeroed both on the way
// in and on the way out. Tests that depend on draws seed the shared generator first.
struct IslandFixture : ::testing::Test {
    IslandFixture() {
        kit.game->SetEnabled(false);
        IslandManager::addRatio = 0;
        island = world.runtime().templates().Instantiate("Island_1")->GetComponent<IslandManager>();
    }
    ~IslandFixture() override { IslandManager::addRatio = 0; }

    // Counts the Animal components below the island, so a change in the count shows whether a
    // spawn call added a boss.
    int Bosses() const {
        std::vector<Animal*> animals;
        island->gameObject()->GetComponentsInChildren(animals);
        return int(animals.size());
    }

    // Members are built in this order and destroyed in reverse: the kit is handed the world, so
    // the world has to be declared before it.
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    pwtest::CourseKit kit{world};
    IslandManager* island = nullptr;
};

TEST_F(IslandFixture, BossChanceRisesByTenAfterEveryMissAndFallsBackAfterABoss) {
    pw::Random::Seed(7);
    for (int base : {0, 10, 20}) {
        const int trials = 2000;
        int hits = 0;
        for (int t = 0; t < trials; ++t) {
            // Set anew for every trial, because the previous call has just changed it and each
            // trial has to run at the same chance.
            IslandManager::addRatio = base;
            // The same island serves all trials, so a hit is one animal more than before the call,
            // not a total of one.
            int before = Bosses();
            island->SpawnBoss(3, false);
            bool boss = Bosses() == before + 1;
            hits += boss;
            // With base 20, a miss leaves 30 and a boss leaves 0.
            EXPECT_EQ(IslandManager::addRatio, boss ? 0 : base + 10);
        }
        // The chance is 30 percent plus addRatio, so base 20 expects 0.50. Over 2000 trials the
        // standard deviation there is about 0.011, which puts 0.03 well outside ordinary scatter,
        // and the fixed seed makes the result repeatable.
        EXPECT_NEAR(double(hits) / trials, (30 + base) / 100.0, 0.03) << "addRatio " << base;
    }
}

TEST_F(IslandFixture, SpawnedBossSitsNearABossPointFacingAWholeYaw) {
    island->SpawnBoss(3, true);
    std::vector<Animal*> animals;
    island->gameObject()->GetComponentsInChildren(animals);
    // A fatal check, since the lines below index animals[0].
    ASSERT_EQ(animals.size(), 1u);
    EXPECT_EQ(animals[0]->ownIslandIndex, 3);
    pw::Vec3 p = animals[0]->transform()->position();
    pw::Vec3 point = island->listPosBoss[0]->position();
    EXPECT_FLOAT_EQ(p.x, point.x);
    // Only z may stray from the boss point, by up to 5 units either way; x has to match it.
    EXPECT_LE(std::abs(p.z - point.z), 5.0f);
    float yaw = animals[0]->transform()->eulerAngles().y;
    EXPECT_NEAR(yaw, std::round(yaw), 1e-3f);
    EXPECT_EQ(IslandManager::addRatio, 0);  // a forced boss leaves the chance alone
}

TEST_F(IslandFixture, AnimalsOffMeansNoBossForcedOrNotButTheRainbowBossStillComes) {
    kit.config->enableAnimalMode = false;
    kit.config->animalRegister.listAnimalRegister.push_back(
        {AnimalName::Rainbow_Blue, AnimalType::RainbowBoss, 2, world.runtime().templates().Find("Boss")});
    // A value other than zero lets the check below catch both a reset to 0 and a rise to 50.
    IslandManager::addRatio = 40;
    island->SpawnBoss(1, true);
    island->SpawnBoss(1, false);
    EXPECT_EQ(Bosses(), 0);
    EXPECT_EQ(IslandManager::addRatio, 40);

    kit.builder->isSpecialSetup = true;
    kit.builder->mapRegister = {{MapElementType::Island},
                                {MapElementType::Island, BridgeType::Normal, IslandType::Normal, true, true},
                                {MapElementType::EndGame}};
    kit.builder->GenMap();
    std::vector<Animal*> animals;
    // GenMap builds islands of its own, so the boss is looked for under the second of those and
    // not under the fixture's island.
    kit.builder->listIsland[1]->gameObject()->GetComponentsInChildren(animals);
    EXPECT_EQ(animals.size(), 1u) << "the layout asks for a rainbow boss; the animal switch leaves it be";
}

TEST_F(IslandFixture, RainbowBossWithoutOneInTheCatalogueSpawnsNothing) {
    // Confirms the starting condition: the kit's catalogue holds no rainbow boss unless a test
    // adds one.
    EXPECT_EQ(kit.game->GetRainbowBoss(), nullptr);
    island->SpawnRainbowBoss(2);
    EXPECT_EQ(Bosses(), 0);
}

TEST_F(IslandFixture, PathsTakeDistinctWayPoints) {
    const pw::Vec3 s{0, 0, -9}, e{0, 0, 9};
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        pw::Random::Seed(seed);
        std::vector<pw::Vec3> path = island->GetPath(s, e, 2);
        // Start, two way points and end make four.
        ASSERT_EQ(path.size(), 4u);
        EXPECT_EQ(path.front(), s);
        EXPECT_EQ(path.back(), e);
        EXPECT_NE(path[1], path[2]);
        std::vector<pw::Vec3> all = island->GetPathAnimal(s, 3);
        // An animal's path has no end point: the start and three way points also make four.
        ASSERT_EQ(all.size(), 4u);
        EXPECT_TRUE(all[1] != all[2] && all[2] != all[3] && all[1] != all[3]);
    }
    EXPECT_EQ(island->GetPathEnd(s, e), (std::vector<pw::Vec3>{s, e}));
}

// Computer racers draw a path on every move: into their own buffer, which keeps its storage.
TEST_F(IslandFixture, APathDrawnIntoABufferReusesItAndDrawsAsTheReturnedOne) {
    const pw::Vec3 s{0, 0, -9}, e{0, 0, 9};
    std::vector<pw::Vec3> buffer;
    // The longest path drawn below has 1 + 3 + 1 = 5 points, so a capacity of 8 never has to grow
    // and the storage address can stay the same.
    buffer.reserve(8);
    const pw::Vec3* storage = buffer.data();
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        pw::Random::Seed(seed);
        const std::vector<pw::Vec3> returned = island->GetPath(s, e, 1 + int(seed % 3));
        // Seeding again puts the generator back where the first call found it; otherwise the two
        // paths would come from different draws.
        pw::Random::Seed(seed);
        island->GetPath(s, e, 1 + int(seed % 3), buffer);
        EXPECT_EQ(buffer, returned);
        EXPECT_EQ(buffer.data(), storage);
    }
}

TEST_F(IslandFixture, AskingForMoreWayPointsThanTheIslandHasStopsWithAnError) {
    std::vector<pw::Vec3> path = island->GetPath({}, {1, 1, 1}, 5);
    EXPECT_EQ(path.size(), 5u);  // start, the three way points, end
    EXPECT_TRUE(world.log.Contains("asked for 5 distinct way points but has 3"));
    // Nine are asked for and three exist, so the result is the start plus three.
    EXPECT_EQ(island->GetPathAnimal({}, 9).size(), 4u);
}

TEST_F(IslandFixture, FollowPointWandersWhileThePlayerIsOnTheIsland) {
    island->transFollow = world.Create("follow", island->transform())->transform();
    island->transFollow->SetPosition({0, 0, -50});  // far from every way point
    kit.game->player->curStage = 2;
    // The first move happens within StartCoroutine, which is why the position can be read below
    // without stepping the world.
    island->StartCoroutine(island->MoveToFollowPosSequence(2));
    pw::Vec3 first = island->transFollow->position();
    bool onWayPoint = false;
    for (auto& p : island->listPos) onWayPoint |= p->position() == first;
    EXPECT_TRUE(onWayPoint);
    kit.game->player->curStage = 3;
    // Gives the sequence time to wake from its wait and find that the player's stage is no longer
    // 2.
    world.StepSeconds(5.1);
    island->transFollow->SetPosition({0, 0, -50});
    world.StepSeconds(5.1);
    EXPECT_EQ(island->transFollow->position(), (pw::Vec3{0, 0, -50}));  // the sequence has ended
}

TEST_F(IslandFixture, SeasonFlagShowsOnlyTheWinterHolidayDecoration) {
    RemoteValues::ResetKey();
    RemoteValues::Current().isNoel = true;
    island->normalDeco = world.Create("normal", island->transform());
    island->noelDeco = world.Create("noel", island->transform());
    // The decorations were assigned after the island came up, so it is switched off and on to make
    // it apply the season flag to them.
    island->gameObject()->SetActive(false);
    island->gameObject()->SetActive(true);
    EXPECT_FALSE(island->normalDeco->activeSelf());
    EXPECT_TRUE(island->noelDeco->activeSelf());
    // The remote values are shared beyond this test, so the flag must not be left set for the next
    // one.
    RemoteValues::ResetKey();
}

}  // namespace
