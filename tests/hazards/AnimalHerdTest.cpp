// The small animals an island template places: asleep until a racer comes, then a creep's short
// life and a line of normal animals behind the island's follow point, on the game's own island
// and animal templates.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/IslandTemplates.h"
#include "course/IslandManager.h"
#include "course/MapManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/nav/SteeringAgent.h"
#include "hazards/AnimalHerd.h"
#include "hazards/AnimalNormal.h"
#include "hazards/HazardKit.h"

namespace {

using pw::Vec3;

// A course of four islands; the last one is the sheep meadow (three sheep and a rabbit).
class AnimalHerdTest : public ::testing::Test {
public:
    // Serves both as the index in listIsland and as the stage number, so the island must be
    // appended after exactly three others.
    static constexpr int kHerdIsland = 3;

    // Templates must be registered before Place can instantiate them, and map must exist because
    // Place parents the islands to it. The player starts at stage 0, too far back to wake the
    // herd.
    AnimalHerdTest() {
        content::RegisterIslandTemplates(world.runtime());
        map = world.Create("MapGen")->AddComponent<MapManager>();
        for (int i = 0; i < kHerdIsland; ++i) map->listIsland.emplace_back(Place(i == 0 ? 0 : 3, i));
        map->listIsland.emplace_back(Place(1, kHerdIsland));
        kit.player->curStage = 0;
    }
    // The instance is static and outlives the fixture, so it is cleared before the world goes, or
    // the next test would start with this one's map.
    ~AnimalHerdTest() override { MapManager::instance.Reset(); }

    // Builds an island 40 units further along z per stage, so stage 3 stands at z = 120. It does
    // not touch listIsland; the caller stores the result.
    IslandManager* Place(int kind, int stage) {
        pw::GameObject* go = world.runtime().templates().Instantiate(content::IslandName(kind), map->transform());
        go->transform()->SetPosition({0, 0, 40.0f * float(stage)});
        return go->GetComponent<IslandManager>();
    }
    IslandManager* HerdIsland() { return map->listIsland[kHerdIsland].Get(); }
    AnimalHerd* Herd() { return HerdIsland()->gameObject()->GetComponent<AnimalHerd>(); }
    // Skips references whose animal is already destroyed and keeps the list's order, which the
    // walking-line test relies on.
    std::vector<Animal*> OfType(AnimalType type) {
        std::vector<Animal*> found;
        for (const auto& ref : Herd()->listAnimal)
            if (ref && ref->type == type) found.push_back(ref.Get());
        return found;
    }
    // at(0) throws if the island has no creep, so a wrong template fails at once instead of
    // reading past an empty vector.
    Animal* Creep() { return OfType(AnimalType::Crep).at(0); }

    // Declared before kit, which holds on to it from construction, so it is built first and
    // destroyed last.
    pwtest::TestWorld world;
    pwtest::HazardKit kit{world};
    MapManager* map = nullptr;
};

TEST_F(AnimalHerdTest, SleepsUntilARacerReachesItsIslandOrTheBridgeOntoIt) {
    struct Case {
        const char* what;
        bool playing;
        int stage;
        bool onBridge;
        bool computer;  // a computer racer rather than the player
        bool awake;
    };
    const Case cases[] = {
        {"the match has not started", false, kHerdIsland, false, false, false},
        {"two islands before it", true, kHerdIsland - 2, true, false, false},
        {"on the island before it", true, kHerdIsland - 1, false, false, false},
        {"building the bridge onto it", true, kHerdIsland - 1, true, false, true},
        {"on it", true, kHerdIsland, false, false, true},
        {"past it", true, kHerdIsland + 1, false, false, true},
        {"a computer racer on it", true, kHerdIsland, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Waking leaves its mark on the herd, so each row gets a new island in the same slot.
        map->listIsland[kHerdIsland] = Place(1, kHerdIsland);
        kit.match->isGamePlaying = c.playing;
        kit.match->listAllPlayer.clear();
        // The cast gives both arms of the conditional the same pointer type.
        CharacterBase* racer = c.computer ? static_cast<CharacterBase*>(kit.Racer({0, 0, 0})) : kit.player;
        // The player is reset before the row's values are set. In the computer row it stays at
        // stage 0 and cannot be what wakes the herd; in the others racer is the player and
        // overwrites the reset.
        kit.player->curStage = 0;
        kit.player->isInBridge = false;
        racer->curStage = c.stage;
        racer->isInBridge = c.onBridge;
        world.Step(2);
        EXPECT_EQ(Herd()->isAwake, c.awake);
        ASSERT_EQ(Herd()->listAnimal.size(), 4u);
        // Being asleep switches off the animal, its animator and its ability to knock racers down
        // together, so the three are checked against one flag.
        for (const auto& animal : Herd()->listAnimal) {
            EXPECT_EQ(animal->isActiveAndEnabled(), c.awake);
            EXPECT_EQ(animal->anim->isActiveAndEnabled(), c.awake);
            EXPECT_EQ(animal->CanKnockDown(), c.awake);
        }
        pw::Object::DestroyImmediate(HerdIsland()->gameObject());
    }
}

TEST_F(AnimalHerdTest, ACreepOnTheFourthIslandIsStillThereWhenThePlayerArrivesAndDropsItsCoinsWhenHit) {
    // A Ref reads as empty once its object is destroyed, so the test can ask whether the creep is
    // still there; a raw pointer would dangle.
    pw::Ref<Animal> creep = Creep();
    world.StepSeconds(60);  // far longer than its ten idle loops
    ASSERT_TRUE(creep);
    EXPECT_EQ(creep->idleEndCount, 0);
    EXPECT_FALSE(creep->isTriggered);
    EXPECT_EQ(creep->anim->GetCurrentAnimatorStateInfo().normalizedTime, 0) << "its clips did not run";

    kit.player->curStage = kHerdIsland;
    world.Step();
    EXPECT_TRUE(creep->isTriggered);
    EXPECT_EQ(creep->ownIslandIndex, kHerdIsland);
    pw::GameObject* ball = world.Create("Ball");
    ball->transform()->SetPosition(creep->trans->position() + Vec3{2, 0, 0});
    creep->GetHit(ball->transform());
    // Waits of 1.7 s and then 0.1 s bracket the removal: the creep is still there without coins at
    // 1.7 s, and gone with its coins dropped by 1.8 s.
    world.StepSeconds(1.7);
    EXPECT_TRUE(creep);
    EXPECT_TRUE(kit.Coins().empty());
    world.StepSeconds(0.1);
    EXPECT_FALSE(creep);
    const int coins = int(kit.Coins().size());
    EXPECT_GE(coins, 10);
    EXPECT_LE(coins, 19);
}

TEST_F(AnimalHerdTest, ACreepsIdleLoopsCountFromWhenItWakes) {
    pw::Ref<Animal> creep = Creep();
    world.StepSeconds(20);
    kit.player->curStage = kHerdIsland;
    // 6.5 / 1.2 is about 5.4, so five loops have ended. Had the 20 s asleep counted too, the creep
    // would be past its tenth loop and gone.
    world.StepSeconds(6.5);  // five idle loops of 1.2 s
    ASSERT_TRUE(creep);
    EXPECT_EQ(creep->idleEndCount, 5);
    EXPECT_EQ(creep->ani_stage, AnimStage::Walk) << "its one wander began";
    EXPECT_TRUE(creep->isTriggered);
}

TEST_F(AnimalHerdTest, NormalAnimalsWalkInALineBehindTheLeadAndCloseUpWhenOneFalls) {
    kit.player->curStage = kHerdIsland;
    world.Step();
    std::vector<Animal*> sheep = OfType(AnimalType::Normal);
    ASSERT_EQ(sheep.size(), 3u);
    // The first sheep follows the island's follow point, and the others follow the sheep before
    // them in list order.
    EXPECT_EQ(sheep[0]->agentFollow(), HerdIsland()->transFollow.Get());
    EXPECT_EQ(sheep[1]->agentFollow(), sheep[0]->trans.Get());
    EXPECT_EQ(sheep[2]->agentFollow(), sheep[1]->trans.Get());
    EXPECT_FALSE(sheep[2]->agent->isStopped);
    // The middle sheep falls. Its pointer is not used again, because the wait below may outlive
    // it.
    sheep[1]->GetHit(nullptr);
    world.Step();
    EXPECT_EQ(sheep[2]->agentFollow(), sheep[0]->trans.Get());
    world.StepSeconds(4);
    // Measures distance on the ground only, so differences in height do not count against the
    // limits below.
    auto flat = [](Vec3 a, Vec3 b) { return pw::Vec3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); };
    EXPECT_LT(flat(sheep[0]->trans->position(), HerdIsland()->transFollow->position()), 2.2f);
    EXPECT_LT(flat(sheep[2]->trans->position(), sheep[0]->trans->position()), 2.5f) << "it closed up";
}

TEST_F(AnimalHerdTest, TheLeadRoamsOnlyWhileThePlayerIsOnTheIsland) {
    kit.player->curStage = 1;
    // Wakes the herd while the player is still on stage 1, which separates being awake from the
    // lead's roaming.
    kit.Racer({0, 0, 0}, kHerdIsland);  // a computer racer got there first
    pw::Transform* lead = HerdIsland()->transFollow.Get();
    const Vec3 start = lead->position();
    world.StepSeconds(12);
    ASSERT_TRUE(Herd()->isAwake);
    EXPECT_EQ(lead->position(), start);
    kit.player->curStage = kHerdIsland;
    world.Step(2);
    const auto& points = HerdIsland()->listPos;
    // The comparison is exact, so two frames after the player arrives the lead must stand on a way
    // point, not on its way to one.
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](const auto& p) {
        return p->position() == lead->position();
    })) << "it moved to one of the island's way points";
}

}  // namespace
