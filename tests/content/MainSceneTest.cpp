// The shipped scene data: island templates, the prepared courses and "Main" at the first
// levels, built from data/ as the game builds them.
#include <gtest/gtest.h>

#include <algorithm>

#include "bridges/ElevatorBridge.h"
#include "bridges/IceSlideBridge.h"
#include "bridges/RayBridge.h"
#include "bridges/SnowBridge.h"
#include "content/AnimalTemplates.h"
#include "content/BridgeTemplates.h"
#include "content/CourseData.h"
#include "content/GameLayers.h"
#include "content/IslandTemplates.h"
#include "content/Scenes.h"
#include "core/ObjectPool.h"
#include "course/Bridge.h"
#include "course/ConnectorManager.h"
#include "course/IslandManager.h"
#include "course/MapManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/PreferenceStore.h"
#include "hazards/Animal.h"
#include "hazards/AnimalHerd.h"
#include "match/GameManager.h"
#include "racers/ScoreZone.h"
#include "screens/CanvasManager.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace {

// The store is made current before the scenes are registered, and the destructor lets go of it
// while the member is still alive, so the global pointer doesn't outlive the store. Members go
// down in reverse order: the world first, then the store, then the fake services, so a world being
// torn down still finds both alive.
struct SceneFixture : ::testing::Test {
    SceneFixture() {
        pw::PreferenceStore::SetCurrent(&store);
        content::RegisterScenes(world.runtime());
    }
    ~SceneFixture() override { pw::PreferenceStore::SetCurrent(nullptr); }

    // "Main" at a 1-based level, built by its first frame.
    void PlayLevel(int level) {
        // The store holds a 0-based index: PlayLevel(4) writes 3. It has to be written before the
        // load, since the scene's build takes its level from here.
        store.SetInt("Level", level - 1);
        world.runtime().LoadScene("Main");
        world.Step(2);
    }

    pwtest::FakeServices services;
    pw::PreferenceStore store;
    pwtest::TestWorld world;
};

TEST_F(SceneFixture, IslandTemplatesCarryWhatRacersAndAnimalsNeed) {
    for (int i = 0; i < content::kIslandTemplates; ++i) {
        SCOPED_TRACE(content::IslandName(i));
        pw::GameObject* go = world.runtime().templates().Instantiate(content::IslandName(i));
        auto* island = go->GetComponent<IslandManager>();
        ASSERT_NE(island, nullptr);
        EXPECT_GE(island->listPos.size(), 9u);
        EXPECT_FALSE(island->listPosBoss.empty());
        EXPECT_TRUE(island->objBooster && island->normalDeco && island->noelDeco && island->posEnd);
        // Running over the booster plays a rewarded ad: the pad wears the ad sign, shown and
        // hidden with it.
        EXPECT_NE(island->objBooster->transform()->Find("AdBadge"), nullptr);
        EXPECT_EQ(island->isBossIsland, i == 1 || i == 2 || i == 4) << "the small start island never gets one";
        pw::Transform* ground = go->transform()->Find("Ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_TRUE(content::kPlayerGroundMask & (1u << ground->gameObject()->layer()));
        EXPECT_NE(ground->gameObject()->GetComponent<pw::Collider>(), nullptr);
    }
}

// Where a racer rolls snow: among the way points, on the main slab, clear of the booster.
TEST_F(SceneFixture, SmallAnimalsStandAmongTheWayPointsClearOfTheBooster) {
    const content::CourseData data;
    const AnimalRegister catalogue = content::AnimalCatalogue(world.runtime(), data);
    int herds = 0;
    for (int i = 0; i < content::kIslandTemplates; ++i) {
        SCOPED_TRACE(content::IslandName(i));
        pw::GameObject* go = world.runtime().templates().Instantiate(content::IslandName(i));
        auto* herd = go->GetComponent<AnimalHerd>();
        // Some templates keep no herd and are passed over; the count after the loop stops the test
        // from passing with nothing checked.
        if (!herd) continue;
        ++herds;
        auto* island = go->GetComponent<IslandManager>();
        // The box starts inside out so that the first way point sets both ends: points at x = -2
        // and x = 3 give the range -2 to 3. An island with no way points would leave it inverted,
        // and its animals would then fail the check below.
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        for (const auto& p : island->listPos) {
            minX = std::min(minX, p->position().x), maxX = std::max(maxX, p->position().x);
            minZ = std::min(minZ, p->position().z), maxZ = std::max(maxZ, p->position().z);
        }
        ASSERT_FALSE(herd->listAnimal.empty());
        for (const auto& animal : herd->listAnimal) {
            const pw::Vec3 at = animal->trans->position();
            // The bounds are strict and form an axis-aligned rectangle in world space, so an
            // animal level with the outermost way point fails, while one in a corner of the box
            // passes even if no way point is near.
            EXPECT_TRUE(at.x > minX && at.x < maxX && at.z > minZ && at.z < maxZ) << at.x << ", " << at.z;
            EXPECT_EQ(at.y, 0);
            EXPECT_GT(pw::Vec3::Distance(at, island->objBooster->transform()->position()), 2.0f);
            EXPECT_TRUE(animal->IsSmall());
            EXPECT_TRUE(std::any_of(catalogue.listAnimalRegister.begin(), catalogue.listAnimalRegister.end(),
                                    [&](const AnimalInfo& info) { return info.name == animal->animalName; }));
        }
    }
    EXPECT_GE(herds, 2) << "some of the ordinary islands keep small animals";
}

TEST_F(SceneFixture, EveryPreparedLevelMeetsSmallAnimalsThatSleepTillTheStart) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        PlayLevel(level);
        int animals = 0;
        for (const auto& island : MapManager::instance->listIsland) {
            const auto* herd = island->gameObject()->GetComponent<AnimalHerd>();
            if (!herd) continue;
            for (const auto& animal : herd->listAnimal) {
                ++animals;
                // This is false when either the component or its object is switched off, so both
                // ways of sleeping pass. The total below must reach 3 so that a level without
                // animals can't pass on an empty loop.
                EXPECT_FALSE(animal->isActiveAndEnabled());
            }
        }
        EXPECT_GE(animals, 3);
    }
}

TEST_F(SceneFixture, SnowFilledDecksGrowTowardsTheirEndPoint) {
    for (const char* name : {"Bridge_Normal", "Bridge_Normal_Stair", "Bridge_Ice", "Bridge_Lava", "Bridge_Normal_x2"}) {
        SCOPED_TRACE(name);
        auto* b = world.runtime().templates().Instantiate(name)->GetComponent<SnowBridge>();
        ASSERT_NE(b, nullptr);
        EXPECT_GT(b->maxScale, 0);
        EXPECT_GT(b->maxEnergy, 0);
        // A deck built to its full length (local scale z = maxScale) reaches endPos.
        b->objLand->SetLocalScale({1, 1, b->maxScale});
        // Point (0, 0, 1) in the deck's own space is multiplied by the scale just set: with
        // maxScale 12 it lands 12 units along the deck, as measured in its parent's space. A
        // template whose maxScale is changed without moving endPos to match fails here.
        pw::Vec3 tip = b->objLand->TransformPoint({0, 0, 1});
        pw::Vec3 end = b->endPos->position();
        // Copying the tip's height removes only the vertical gap. The sideways one still counts in
        // the distance, so these decks must line up with endPos in x as well as in z.
        if (b->type == BridgeType::Ice || b->type == BridgeType::Lava) end.y = tip.y;  // measured along z only
        EXPECT_LT(pw::Vec3::Distance(tip, end), 1e-3f);
    }
}

TEST_F(SceneFixture, EveryBridgeKindHasATemplateAndTransportKindsTheirRideParts) {
    BridgeData data = content::BridgeTemplates(world.runtime());
    // The loop casts numbers to kinds, so it relies on the enumerators being consecutive and stops
    // at Ice_Auto_x2; a kind added after that one isn't checked until this bound moves.
    for (int k = 0; k <= int(BridgeType::Ice_Auto_x2); ++k) {
        const pw::Template* t = data.GetBridge(BridgeType(k));
        ASSERT_NE(t, nullptr) << k;
        auto* b = world.runtime().templates().Instantiate(*t)->GetComponent<Bridge>();
        ASSERT_NE(b, nullptr) << k;
        EXPECT_TRUE(b->endPos) << k;
        EXPECT_FALSE(b->meshColor.empty()) << k;
        EXPECT_EQ(IsTransportBridge(BridgeType(k)), dynamic_cast<TransportBridge*>(b) != nullptr) << k;
    }
    auto make = [&](BridgeType type) { return world.runtime().templates().Instantiate(*data.GetBridge(type)); };
    auto* ice = make(BridgeType::Ice_Bridge)->GetComponent<IceSlideBridge>();
    EXPECT_GE(ice->listPosRay.size(), 5u);
    EXPECT_EQ(ice->transform()->Find("Trigger")->gameObject()->tag, "IceBridge");
    auto* ray = make(BridgeType::Ray)->GetComponent<RayBridge>();
    EXPECT_GE(ray->listPosRay.size(), 5u);
    EXPECT_TRUE(ray->transCar && ray->transPlayer && ray->mesh && ray->objCar);
    auto* elevator = make(BridgeType::Elevator)->GetComponent<ElevatorBridge>();
    EXPECT_TRUE(elevator->transBox && elevator->transEnd && elevator->Door2 && elevator->objFloor);
    EXPECT_FALSE(elevator->Door1->gameObject()->activeSelf());  // hidden once enabled
    EXPECT_EQ(elevator->transform()->Find("Trigger")->gameObject()->tag, "Elevator");
    elevator->SetupColor({}, 2);
    for (size_t id = 0; id < elevator->meshColor.size(); ++id)
        EXPECT_EQ(elevator->meshColor[id]->gameObject()->activeSelf(), id == 2);
}

TEST_F(SceneFixture, PreparedCoursesKeepOneSnowFilledGroupPerGap) {
    content::CourseData data = content::CourseData::Load();
    ASSERT_EQ(data.courses.size(), 5u);
    for (const content::PreparedCourse& course : data.courses) {
        // The counters cover the gap since the last island. For island, snow-filled, transport,
        // island they reach 1 and 1, are checked at the second island and go back to 0. A layout
        // element that isn't a bridge counts as an island, the end one included.
        int snow = 0, transport = 0, islands = 0;
        for (const MapInfo& e : course.layout) {
            if (e.typeElement == MapElementType::Bridge) {
                if (IsTransportBridge(e.typeBridge)) {
                    EXPECT_EQ(snow, 1) << "a transport bridge follows its gap's snow-filled one";
                    ++transport;
                } else {
                    ++snow;
                }
                continue;
            }
            if (islands > 0) {
                EXPECT_EQ(snow, 1);
                EXPECT_LE(transport, 1);
            }
            snow = transport = 0;
            ++islands;
        }
        EXPECT_EQ(course.layout.back().typeElement, MapElementType::EndGame);
    }
}

TEST_F(SceneFixture, EveryEarlyLevelBuildsACourseWithItsRegistryAndEndIsland) {
    // Levels 1 to 5 play the five prepared courses and 6 to 8 are generated, so both ways of
    // building a course are covered.
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE(level);
        PlayLevel(level);
        ASSERT_TRUE(MapManager::instance && ConnectorManager::instance && GameManager::instance);
        EXPECT_EQ(GameManager::instance->level, level - 1);
        const auto& islands = MapManager::instance->listIsland;
        ASSERT_GE(islands.size(), 4u);
        // A stage is the gap between two neighbouring islands: four islands make three stages,
        // numbered 0 to 2, and each must have a connector for each of the four racers. Writing k +
        // 1 < size in the loop keeps the unsigned arithmetic from wrapping.
        EXPECT_EQ(ConnectorManager::instance->connectorStage.size(), islands.size() - 1);
        for (size_t k = 0; k + 1 < islands.size(); ++k)
            for (int id = 0; id < 4; ++id) ASSERT_NE(ConnectorManager::instance->GetConnector(int(k), id), nullptr);
        const IslandManager* end = islands.back().Get();
        EXPECT_GE(end->listPathEndgame.size(), 3u);
        ASSERT_TRUE(end->FireworkEnd);
        EXPECT_FALSE(end->FireworkEnd->gameObject()->activeSelf());
        std::vector<ScoreZone*> zones;
        end->gameObject()->GetComponentsInChildren(zones);
        ASSERT_EQ(zones.size(), 10u);
        EXPECT_EQ(zones.back()->curScore, 10);
        EXPECT_EQ(store.GetInt("Level"), level - 1);  // building never writes the level
    }
}

// What a course's islands hold with a behaviour tag, counted where it stands in play.
int TaggedActive(const IslandManager& island, const char* tag) {
    // The search goes by collider, so a tagged object without one isn't counted and one with two
    // counts twice. Asking for active in the hierarchy leaves out an object whose parent is
    // switched off.
    std::vector<pw::Collider*> colliders;
    island.gameObject()->GetComponentsInChildren(colliders);
    return int(std::count_if(colliders.begin(), colliders.end(), [tag](const pw::Collider* c) {
        return c->gameObject()->tag == tag && c->gameObject()->activeInHierarchy();
    }));
}

TEST_F(SceneFixture, GeneratedLevelsHaveAnAdsGateWhereOneCanFireAndTrapsOnSome) {
    int levelsWithTraps = 0;
    // Levels 6 to 50 make 45, which is where the upper bound at the end comes from; the two must
    // change together.
    for (int level = 6; level <= 50; ++level) {
        SCOPED_TRACE(level);
        PlayLevel(level);
        const auto& islands = MapManager::instance->listIsland;
        ASSERT_GE(islands.size(), 3u);
        EXPECT_EQ(TaggedActive(*islands[0], "ADS"), 0) << "no gate on the first island, where it brings no ad";
        int gates = 0, traps = 0;
        for (size_t k = 0; k < islands.size(); ++k) {
            if (k > 0) gates += TaggedActive(*islands[k], "ADS");
            traps += TaggedActive(*islands[k], "Trap");
        }
        EXPECT_GE(gates, 1);
        levelsWithTraps += traps > 0 ? 1 : 0;
    }
    EXPECT_GT(levelsWithTraps, 0) << "traps on some levels";
    EXPECT_LT(levelsWithTraps, 45) << "not on every one";
}

TEST_F(SceneFixture, TheFirstLevelHasNoAdsGateAndTheSecondHasOnePastItsFirstIsland) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        PlayLevel(level);
        const auto& islands = MapManager::instance->listIsland;
        int gates = 0;
        for (size_t k = 0; k < islands.size(); ++k) gates += TaggedActive(*islands[k], "ADS");
        // One line covers both levels: no gate at level 1, at least one at level 2. As the first
        // island is checked to have none, the gate of level 2 must stand further on.
        EXPECT_EQ(gates > 0, level == 2);
        EXPECT_EQ(TaggedActive(*islands[0], "ADS"), 0);
    }
}

TEST_F(SceneFixture, PreparedCourseAskingForAnAnimalGetsItsBoss) {
    PlayLevel(4);  // its second island asks for an animal boss
    std::vector<Animal*> animals;
    MapManager::instance->listIsland[1]->gameObject()->GetComponentsInChildren(animals);
    std::erase_if(animals, [](const Animal* a) { return a->IsSmall(); });  // the island's own small ones
    ASSERT_EQ(animals.size(), 1u);
    EXPECT_EQ(animals[0]->type, AnimalType::Boss);
    EXPECT_EQ(animals[0]->ownIslandIndex, 1);
}

TEST_F(SceneFixture, OnlyThePlayersDecksStayOnItsGroundAfterTheFirstSecond) {
    PlayLevel(2);
    world.StepSeconds(1.1);
    for (int id = 0; id < 4; ++id) {
        Bridge* b = ConnectorManager::instance->GetConnector(0, id);
        int layer = b->objLand->GetChild(0)->gameObject()->layer();
        // Shifting brings the deck's layer down to bit 0: with a mask of binary 1010, layer 3
        // gives 1 and layer 2 gives 0. Only racer 0, the player, is expected to have its
        // first-stage deck in the mask.
        EXPECT_EQ((content::kPlayerGroundMask >> layer) & 1u, id == 0 ? 1u : 0u) << "racer " << id;
    }
}

TEST_F(SceneFixture, MatchWaitsForThePanelRegistryAndDrivesItsPanels) {
    PlayLevel(1);
    world.Step(5);
    EXPECT_FALSE(GameManager::instance->isSetupDone);  // no canvas yet
    pw::GameObject* canvasObject = world.Create("Canvas");
    // The next PlayLevel loads "Main" again, which would destroy the canvas if it stayed in the
    // scene.
    world.runtime().DontDestroyOnLoad(canvasObject);
    auto* canvas = canvasObject->AddComponent<CanvasManager>();
    pw::GameObject* home = world.Create("Home", canvasObject->transform());
    pw::GameObject* inGame = world.Create("InGame", canvasObject->transform());
    inGame->SetActive(false);
    canvas->RegisterPanel(PanelKind::Home, home);
    canvas->RegisterPanel(PanelKind::InGame, inGame);
    PlayLevel(1);
    world.Step(2);
    ASSERT_TRUE(GameManager::instance->isSetupDone);
    EXPECT_EQ(canvas->levelIndex(), 0);
    GameManager::instance->StartGame();
    EXPECT_FALSE(home->activeSelf());
    EXPECT_TRUE(inGame->activeSelf());
    GameManager::instance->SetEndGame(2, nullptr);
    EXPECT_FALSE(inGame->activeSelf());
}

TEST_F(SceneFixture, StartLevelOptionPlaysThatLevelOnceWithoutTouchingTheStoredOne) {
    pwtest::TestWorld other;
    pw::PreferenceStore::SetCurrent(&store);
    store.SetInt("Level", 1);
    // This option is a 0-based index, compared directly with GameManager::level, unlike the
    // 1-based number PlayLevel takes. The stored 1 differs from it, which lets the second load
    // show that the option was used up by the first.
    content::RegisterScenes(other.runtime(), {"", 6});
    other.runtime().LoadScene("Main");
    other.Step(2);
    EXPECT_EQ(GameManager::instance->level, 6);
    other.runtime().LoadScene("Main");
    other.Step(2);
    EXPECT_EQ(GameManager::instance->level, 1);
    EXPECT_EQ(store.GetInt("Level"), 1);
}

// Nothing builds up with the scenes played: the pools hold as many copies after the 200th load
// of "Main" as after the first.
TEST_F(SceneFixture, PoolsStayTheSameSizeOver200Reloads) {
    // Each template adds two numbers, its inactive count and then its copy count, so the result
    // has six and first[0] is the inactive count for fx_SnowBreak. The match is looked up on each
    // call because a reload replaces it.
    auto measure = [&] {
        std::vector<size_t> sizes;
        const GameManager* match = GameManager::instance.Get();
        for (const pw::Template* t : {match->fx_SnowBreak, match->fx_Smoke, match->objCoin}) {
            sizes.push_back(ObjectPool::InactiveCount(t->name));
            sizes.push_back(ObjectPool::CopyCount(t->name));
        }
        return sizes;
    };
    // The match finishes its set-up once it finds the panels it drives.
    pw::GameObject* canvasObject = world.Create("Canvas");
    world.runtime().DontDestroyOnLoad(canvasObject);
    auto* canvas = canvasObject->AddComponent<CanvasManager>();
    canvas->RegisterPanel(PanelKind::Home, world.Create("Home", canvasObject->transform()));
    canvas->RegisterPanel(PanelKind::InGame, world.Create("InGame", canvasObject->transform()));
    auto load = [&] {
        PlayLevel(8);
        // The bound turns a set-up that doesn't finish into a failed ASSERT after 600 steps
        // instead of an endless loop.
        for (int i = 0; i < 600 && !(GameManager::instance && GameManager::instance->isSetupDone); ++i) world.Step();
        return GameManager::instance && GameManager::instance->isSetupDone;
    };
    ASSERT_TRUE(load());
    const std::vector<size_t> first = measure();
    EXPECT_GT(first[0], 0u);
    // The load above is number 1, so this adds 199 to make 200. The vectors are compared for
    // equality, so a pool that shrank would fail as well as one that grew.
    for (int n = 2; n <= 200; ++n) ASSERT_TRUE(load());
    EXPECT_EQ(measure(), first);
}

}  // namespace
