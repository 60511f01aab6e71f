// Computer racers on a small course: one island with scattered way points and a bridge per lane.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "audio/SoundController.h"
#include "course/Bridge.h"
#include "course/ConnectorManager.h"
#include "course/IslandManager.h"
#include "course/MapManager.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/TextMesh.h"
#include "match/GameManager.h"
#include "racers/AIPlayer.h"
#include "racers/PlayerController.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace {

using pw::Vec3;

// The bridges run from z = 20 to z = 30.
constexpr float kBridgeZ = 20, kBridgeLength = 10;
// On a circle and each at its own height, so a loop through some of them never runs through
// another one on the way.
const Vec3 kWayPoints[] = {{6, 0, 10}, {3, 2, 15.2f}, {-3, 4, 15.2f}, {-6, 6, 10}, {-3, 8, 4.8f}, {3, 10, 4.8f}};

// The lanes lie 4.5 apart and evenly about x = 0: ids 0 to 3 give -6.75, -2.25, 2.25 and 6.75.
float Lane(int id) { return -6.75f + 4.5f * float(id); }

// Builds the course that the tests share: a disabled GameManager, a player, two islands and one
// bridge per lane between them. A test adds racers with Make, sets match state by hand and steps
// the world. Most call MoveAI(0) directly, which sends a racer round the first island without
// waiting for the match to start.
class AIFixture : public ::testing::Test {
public:
    AIFixture() {
        // The tags are defined before any object is made, so that tests can put them on their own
        // triggers.
        for (const char* tag : {"Player", "SnowBall", "EndGame", "Trap"})
            world.runtime().tagsAndLayers().DefineTag(tag);
        pw::GameObject* match = world.Create("GameManager");
        gm = match->AddComponent<GameManager>();
        gm->SetEnabled(false);  // no course of its own; its delayed calls still run
        // Both static pointers refer to the same object, so a flag set through gm is seen by code
        // that reads either of them.
        GameManager::instance = gm;
        MatchState::instance = gm;
        // There are fewer names than racers in the start test, so that test accepts a name used
        // twice.
        gm->humanName.info.listBotInfo = {{"Ada", "GB"}, {"Bo", "SE"}};
        gm->player = world.Create("Player")->AddComponent<PlayerController>();
        // The player starts far behind the course. The sound test moves it to the origin, because
        // there the distance matters.
        gm->player->transform()->SetPosition({0, 0, -100});

        map = world.Create("MapManager")->AddComponent<MapManager>();
        // The list is indexed by character id, so it needs one material for each id from 0 to 3.
        for (int id = 0; id < 4; ++id) map->listMaterial.push_back(pw::Material::Racer(id));
        pw::GameObject* islandObject = world.Create("Island");
        island = islandObject->AddComponent<IslandManager>();
        for (const Vec3& p : kWayPoints) {
            pw::GameObject* point = world.Create("pos", islandObject->transform());
            point->transform()->SetPosition(p);
            island->listPos.emplace_back(point->transform());
        }
        map->listIsland.emplace_back(island);
        // The second island has no way points. It is there so that a player whose curStage is 1 is
        // one island ahead of the racers, which loop on island 0.
        map->listIsland.emplace_back(world.Create("Next")->AddComponent<IslandManager>());
        connectors = world.Create("ConnectorManager")->AddComponent<ConnectorManager>();
        connectors->connectorStage.emplace_back();
        for (int id = 0; id < 4; ++id) {
            pw::GameObject* b = world.Create("Bridge_" + std::to_string(id));
            b->transform()->SetPosition({Lane(id), 0, kBridgeZ});
            Bridge* bridge = b->AddComponent<Bridge>();
            bridge->idCharacter = id;
            pw::GameObject* end = world.Create("endPos", b->transform());
            end->transform()->SetLocalPosition({0, 0, kBridgeLength});
            bridge->endPos = end->transform();
            // The bridges are added in id order, so a bridge's place in the list equals its
            // idCharacter.
            connectors->connectorStage[0].listConnector.emplace_back(bridge);
        }
    }
    // The static pointers outlive the fixture and would otherwise lead the next test to objects of
    // a destroyed world. This body runs before the members are destroyed, so the world still
    // exists here.
    ~AIFixture() override {
        GameManager::instance.Reset();
        MatchState::instance.Reset();
        MapManager::instance.Reset();
        ConnectorManager::instance.Reset();
    }

    // A racer standing in its lane; the match is not set up, so its start waits.
    AIPlayer* Make(int id, Vec3 at = {}) {
        pw::GameObject* root = world.Create("AI" + std::to_string(id));
        // A zero vector stands for "not given" and puts the racer at the start of its lane, so a
        // caller can't place one exactly at the origin.
        root->transform()->SetPosition(at == Vec3{} ? Vec3{Lane(id), 0, 1} : at);
        auto* ai = root->AddComponent<AIPlayer>();
        // Kinematic, so gravity and collisions don't push the racer and the measured motion is its
        // own.
        root->AddComponent<pw::Rigidbody>()->SetKinematic(true);
        ai->idCharacter = id;
        pw::GameObject* body = world.Create("Body", root->transform());
        ai->transRotate = body->transform();
        ai->mesh = body->AddComponent<pw::MeshRenderer>();
        ai->txtName = world.Create("Name", root->transform())->AddComponent<pw::TextMesh>();
        pw::GameObject* snow = world.Create("objSnow", root->transform());
        pw::GameObject* spin = world.Create("objSnowRotate", snow->transform());
        ai->objSnow = snow->transform();
        ai->objSnowRotate = spin->transform();
        ai->snowModel = world.Create("snowModel", spin->transform())->transform();
        snow->SetActive(false);
        // Init comes last, once the id, the body, the name and the snow objects are in place.
        ai->Init();
        return ai;
    }
    Bridge* BridgeOf(int id) const { return connectors->GetConnector(0, id); }
    Vec3 BridgeStart(int id) const { return {Lane(id), 0, kBridgeZ - AIPlayer::kBeforeBridge}; }
    // Steps until the racer starts across its bridge; false if it never does.
    bool StepUntilCrossing(AIPlayer* ai, double limit = 30) {
        // The limit counts simulated seconds, so a racer that never reaches its bridge makes the
        // call return false instead of looping for ever.
        for (double t = 0; t < limit && !ai->isMoveUp; t += pwtest::TestWorld::kFrame) world.Step();
        return ai->isMoveUp;
    }
    // Distance along the way, frame by frame, per second.
    float MeasureSpeed(AIPlayer* ai, int frames = 15) {
        float travelled = 0;
        for (int f = 0; f < frames; ++f) {
            const Vec3 from = ai->transform()->position();
            world.Step();
            // Adding up the distance of each frame keeps a curved path from reading as too slow,
            // which the straight line from start to end would do.
            travelled += Vec3::Distance(ai->transform()->position(), from);
        }
        return travelled / float(frames * pwtest::TestWorld::kFrame);
    }

    pwtest::TestWorld world;
    GameManager* gm = nullptr;
    MapManager* map = nullptr;
    IslandManager* island = nullptr;
    ConnectorManager* connectors = nullptr;
};

TEST_F(AIFixture, StartTakesAnIdItsColourAndANameThenRunsThreeQuartersOfASecondAfterTheStart) {
    // All three are made with id 0, so the different ids checked below can only have been given
    // out at the start. Id 0 itself is not handed to any of them.
    std::vector<AIPlayer*> racers{Make(0), Make(0), Make(0)};
    world.Step(3);
    EXPECT_EQ(racers[0]->idCharacter, 0) << "no id before the match is set up";
    gm->isSetupDone = true;
    world.Step(2);
    std::set<int> ids;
    for (AIPlayer* ai : racers) {
        ids.insert(ai->idCharacter);
        EXPECT_EQ(ai->mesh->material.racerColorId, ai->idCharacter);
        EXPECT_TRUE(ai->txtName->text == "Ada" || ai->txtName->text == "Bo") << ai->txtName->text;
        EXPECT_EQ(ai->animStage, CharacterStage::Idle);
    }
    // A duplicate id would shrink the set, so this also proves that the three differ.
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3}));
    const Vec3 before = racers[0]->transform()->position();
    world.StepSeconds(1);
    EXPECT_EQ(racers[0]->transform()->position(), before) << "nobody moves before the start";
    gm->isGamePlaying = true;
    // The start delay is bracketed: still idle 0.7 seconds after the match begins, running at 0.8.
    world.StepSeconds(0.7);
    EXPECT_EQ(racers[0]->animStage, CharacterStage::Idle);
    EXPECT_EQ(racers[0]->transform()->position(), before);
    world.StepSeconds(0.1);
    EXPECT_EQ(racers[0]->animStage, CharacterStage::Run0);
    world.StepSeconds(0.5);
    EXPECT_GT(Vec3::Distance(racers[0]->transform()->position(), before), 1.0f);
}

// Each loop passes 2 or 3 different way points, each once, and ends one unit before the bridge.
TEST_F(AIFixture, IslandLoopVisitsTwoOrThreeDistinctWayPointsThenCrossesFromTheBridgeStart) {
    std::set<int> counts;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed makes each of the twelve loops repeatable.
        pw::Random::Seed(seed);
        AIPlayer* ai = Make(2);
        ai->MoveAI(0);
        int visits[std::size(kWayPoints)] = {};
        bool near[std::size(kWayPoints)] = {};
        for (int frame = 0; frame < 60 * 30 && !ai->isMoveUp; ++frame) {
            world.Step();
            for (size_t k = 0; k < std::size(kWayPoints); ++k) {
                const float d = Vec3::Distance(ai->transform()->position(), kWayPoints[k]);
                // A visit counts on coming within 0.1 of a point, and the point is armed again
                // only beyond 1.0. Distances of 0.08, 0.05, 0.3 and 0.09 in turn are therefore one
                // visit; with a single threshold the last would count as a second.
                if (d < 0.1f && !near[k]) ++visits[k];
                if (d < 0.1f) near[k] = true;
                if (d > 1.0f) near[k] = false;
            }
        }
        ASSERT_TRUE(ai->isMoveUp);
        EXPECT_LT(Vec3::Distance(ai->transform()->position(), BridgeStart(2)), 0.15f);
        const int visited = int(std::count_if(std::begin(visits), std::end(visits), [](int v) { return v > 0; }));
        EXPECT_TRUE(visited == 2 || visited == 3) << visited;
        EXPECT_EQ(*std::max_element(std::begin(visits), std::end(visits)), 1) << "a way point visited twice";
        counts.insert(visited);
        pw::Object::DestroyImmediate(ai->gameObject());
    }
    // This needs both lengths to turn up among seeds 1 to 12. A change in how many random numbers
    // a racer draws, or in their order, may call for other seeds.
    EXPECT_EQ(counts, (std::set<int>{2, 3})) << "both loop lengths are drawn";
}

// One row of the speed table. With behindThePlayer set, the player's curStage is 1 while the racer
// is still on island 0.
struct SpeedCase {
    const char* name;
    int level;
    BridgeType bridge;
    bool behindThePlayer;
    float expected;  // world units per second across the bridge
};

class AISpeed : public AIFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AISpeed, CrossesItsBridgeAtTheSpeedOfTheLevel) {
    const SpeedCase& c = GetParam();
    // Level, player and bridge are set before the racer moves, because a move under way keeps the
    // speed it began with.
    gm->level = c.level;
    gm->player->curStage = c.behindThePlayer ? 1 : 0;
    BridgeOf(1)->type = c.bridge;
    AIPlayer* ai = Make(1);
    ai->MoveAI(0);
    ASSERT_TRUE(StepUntilCrossing(ai));
    // Two more frames bring the racer fully into the crossing before the measurement. Keep the
    // measurement short: at 16 units a second the eleven units from the bridge start to the far
    // end take only about 0.7 seconds.
    world.Step(2);
    EXPECT_NEAR(MeasureSpeed(ai), c.expected, c.expected * 0.03f);
}

// The base speed is 4 at level 0, 5.5 at level 1 and 6 from level 2 on. Ice multiplies it by 1.2,
// so 6 becomes 7.2 and 4 becomes 4.8; being behind the player multiplies it by four, so 4 becomes
// 16. The case names become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, AISpeed,
                         ::testing::Values(SpeedCase{"FirstLevel", 0, BridgeType::Normal, false, 4.0f},
                                           SpeedCase{"SecondLevel", 1, BridgeType::Normal, false, 5.5f},
                                           SpeedCase{"ThirdLevel", 2, BridgeType::Normal, false, 6.0f},
                                           SpeedCase{"LaterLevelsStayAtSix", 30, BridgeType::Normal_Stair, false, 6.0f},
                                           SpeedCase{"IceIsFaster", 2, BridgeType::Ice, false, 7.2f},
                                           SpeedCase{"SelfMovingIceIsFaster", 0, BridgeType::Ice_Auto, false, 4.8f},
                                           SpeedCase{"BehindThePlayerFourTimes", 0, BridgeType::Normal, true, 16.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AIFixture, CatchUpEndsAtTheNextMoveOnceOnThePlayersIsland) {
    gm->player->curStage = 1;
    AIPlayer* ai = Make(1);
    ai->MoveAI(0);
    world.Step(10);
    EXPECT_NEAR(MeasureSpeed(ai, 5), 16.0f, 1.0f);
    gm->player->curStage = 0;  // the player fell back to this island
    world.Step(5);
    EXPECT_NEAR(MeasureSpeed(ai, 5), 16.0f, 1.0f) << "the move under way keeps its speed";
    // RefreshMove begins a new move, and only there is the player's island looked at again, so the
    // speed drops from 16 to the plain 4.
    ai->RefreshMove(0);
    world.Step(3);
    EXPECT_NEAR(MeasureSpeed(ai, 5), 4.0f, 0.3f);
}

TEST_F(AIFixture, OutOfSnowOnTheBridgeItWalksBackToTheStartAndLoopsAgain) {
    AIPlayer* ai = Make(1);
    ai->SetDefaultSnowSize(2);
    ai->MoveAI(0);
    ASSERT_TRUE(StepUntilCrossing(ai));
    ai->isInBridge = true;  // as the bridge's trigger does
    world.StepSeconds(1);
    // At 4 units a second the racer has come from z = 19 to about 23, so it is on the bridge when
    // the snow runs out.
    const float reached = ai->transform()->position().z;
    ASSERT_GT(reached, kBridgeZ);
    // The bridge asks for far more snow than the ball holds. The call returns false, hides the
    // ball and ends the crossing.
    EXPECT_FALSE(ai->DegSizeSnowBall(50));
    EXPECT_FALSE(ai->objSnow->gameObject()->activeSelf());
    EXPECT_FALSE(ai->isMoveUp);
    world.Step(3);
    EXPECT_LT(ai->transform()->position().z, reached) << "it turns back at once";
    // The way back is stepped in two parts, because isInBridge has to be cleared by hand at the
    // near end, where the trigger would do it. The frame limits turn a stuck racer into a failed
    // check.
    for (int frame = 0; frame < 600 && ai->transform()->position().z > kBridgeZ; ++frame) world.Step();
    ai->isInBridge = false;  // off the bridge's near end
    for (int frame = 0; frame < 600 && Vec3::Distance(ai->transform()->position(), BridgeStart(1)) > 0.15f; ++frame)
        world.Step();
    EXPECT_LT(Vec3::Distance(ai->transform()->position(), BridgeStart(1)), 0.15f);
    world.StepSeconds(1);
    // A racer that set off across the bridge again would have a growing z, so a z below 18 shows
    // that it went back round the island.
    EXPECT_LT(ai->transform()->position().z, kBridgeZ - 2) << "round the island again";
    EXPECT_TRUE(StepUntilCrossing(ai)) << "and back to the bridge";
}

TEST_F(AIFixture, KnockDownStopsTheRacerRecoversAfter225AndReturnsToTargetsAfter6) {
    AIPlayer* ai = Make(1);
    // Make doesn't put the racer on the target list, so the test does, to see it taken off and put
    // back.
    gm->listAllPlayer.emplace_back(ai);
    ai->MoveAI(0);
    world.StepSeconds(1);
    ai->GetHit(nullptr, false);
    const Vec3 downAt = ai->transform()->position();
    EXPECT_EQ(ai->animStage, CharacterStage::Die);
    EXPECT_TRUE(gm->listAllPlayer.empty());
    ai->GetHit(nullptr, false);  // already down: nothing more
    // The steps add up from the hit: still down at 2.2 seconds, idle at 2.3, running by 2.8, still
    // off the target list at 5.8 and back on it by 6.1.
    world.StepSeconds(2.2);
    EXPECT_EQ(ai->animStage, CharacterStage::Die);
    EXPECT_EQ(ai->transform()->position(), downAt);
    world.StepSeconds(0.1);
    EXPECT_EQ(ai->animStage, CharacterStage::Idle);
    world.StepSeconds(0.5);
    EXPECT_EQ(ai->animStage, CharacterStage::Run0);
    EXPECT_GT(Vec3::Distance(ai->transform()->position(), downAt), 0.3f);
    world.StepSeconds(3.0);
    EXPECT_TRUE(gm->listAllPlayer.empty());
    world.StepSeconds(0.3);
    ASSERT_EQ(gm->listAllPlayer.size(), 1u);
    EXPECT_EQ(gm->listAllPlayer[0].Get(), ai);
}

TEST_F(AIFixture, KnockDownIsHeardOnlyWithinThirtyUnitsOfThePlayerAndAlwaysFelt) {
    pwtest::FakeServices services;
    pw::PreferenceStore store;
    pw::PreferenceStore::SetCurrent(&store);
    auto* sound = world.Create("Sound")->AddComponent<SoundController>();
    sound->hit = {std::make_shared<pw::AudioClip>("hit", 1, std::vector<float>(4410, 0.1f)), 1};
    world.Step();
    // With the player at the origin, the hitter's x is its distance from the player. The racer
    // stands about 2.5 units away in both cases, so only the hitter's distance can decide whether
    // the hit is heard.
    gm->player->transform()->SetPosition({0, 0, 0});
    struct Case {
        float distance;
        bool heard;
    };
    for (Case k : {Case{29, true}, Case{31, false}}) {
        SCOPED_TRACE(k.distance);
        // A clip still playing from the first case would make the second one look heard.
        sound->StopAll();
        // The haptics counter keeps running across cases, so each case compares with its own
        // starting value.
        const int pulses = services.device.haptics;
        AIPlayer* ai = Make(1);
        pw::GameObject* by = world.Create("Hitter");
        by->transform()->SetPosition({k.distance, 0, 0});
        ai->GetHit(by->transform(), true);
        EXPECT_EQ(sound->SoundOne->isPlaying(), k.heard);
        EXPECT_EQ(services.device.haptics, pulses + 1);
    }
    // The store is a local, so the global pointer to it is cleared before it goes out of scope.
    pw::PreferenceStore::SetCurrent(nullptr);
}

TEST_F(AIFixture, ContactsCountOnlyWhileTheMatchRuns) {
    std::vector<int> winners;
    gm->onMatchEnd.Subscribe([&](int id, CharacterBase*) {
        winners.push_back(id);
        // Clearing the flag inside the announcement means that any contact after the first finish
        // already finds the match over.
        gm->isGamePlaying = false;  // as the end panel does
    });
    // The triggers are handed straight to OnTriggerEnter, so no physics step is needed. What tells
    // the trap from the finish is the tag.
    auto trigger = [&](const char* tag) {
        pw::GameObject* go = world.Create(tag);
        go->SetTag(tag);
        auto* box = go->AddComponent<pw::BoxCollider>();
        box->SetTrigger(true);
        return box;
    };
    pw::Collider* finish = trigger("EndGame");
    pw::Collider* trap = trigger("Trap");
    AIPlayer* ai = Make(2);
    // Before the match runs, neither contact may do anything: no knock-down and no winner.
    ai->OnTriggerEnter(*trap);
    ai->OnTriggerEnter(*finish);
    EXPECT_NE(ai->animStage, CharacterStage::Die);
    EXPECT_TRUE(winners.empty());

    gm->isGamePlaying = true;
    ai->OnTriggerEnter(*trap);
    EXPECT_EQ(ai->animStage, CharacterStage::Die);
    // The first racer is down by now, so a fresh one takes the finish. The first racer's later
    // contact must not add a second winner.
    AIPlayer* other = Make(3);
    other->OnTriggerEnter(*finish);
    ai->OnTriggerEnter(*finish);  // the match has just ended
    EXPECT_EQ(winners, (std::vector<int>{3}));
}

}  // namespace
