// Snow-filled bridges: the deck grows with the ball and the ball pays for it; leaving over the
// far end hands the racer to the next island; the kinds' leads, entry states and stair blocks.
#include <gtest/gtest.h>

#include "bridges/IceAutoBridge.h"
#include "bridges/IceBridge.h"
#include "bridges/InnerConnector.h"
#include "bridges/LavaBridge.h"
#include "bridges/PlainBridge.h"
#include "bridges/StairBridge.h"
#include "racers/RacerKit.h"

namespace {

using pw::Vec3;

// Drives the bridges by calling their trigger and update methods directly, so each test controls
// the exact order of entry, building and exit. World, kit, bridge and racer are declared in that
// order because each is built from the ones before it.
class SnowBridgeTest : public ::testing::Test {
public:
    SnowBridgeTest() { world.Step(); }

    // The player's ball sits where the ball's position plus the 0.5 lead asks for `length` of deck.
    void PushTo(float length) {
        // For a length of 4 the ball goes to z = 20 + 4 - 0.5 = 23.5, and the lead of 0.5 brings
        // the asked point to 24, four units past the start.
        racer->objSnow->SetPosition({bridge->transform()->position().x, 0.5f, bridgeZ + length - 0.5f});
        bridge->Update();
    }
    float Ball() const { return racer->BallSize(); }
    // The deck grows by its z scale, where a scale of 1 stands for one unit of length.
    float Deck() const { return bridge->objLand->localScale().z; }
    pw::Collider& Body(CharacterBase* c) { return *c->gameObject()->GetComponent<pw::Collider>(); }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
    pwtest::RacerKit kit{world};
    static constexpr float bridgeZ = 20;
    // The numbers are the length 10, the full price 5, the owner 0 and the next island 3. The
    // other bridges in these tests take theirs in the same order.
    PlainBridge* bridge = kit.Bridge<PlainBridge>({2.25f, 0, bridgeZ}, 10, 5, 0, 3);
    // Starts off the bridge's axis, at x 0.5 against 2.25, and just short of its near end, so that
    // a snap on entry is visible.
    PlayerController* racer = kit.Player({0.5f, 0, bridgeZ - 0.3f});
};

TEST_F(SnowBridgeTest, FourUnitsOfTheTenUnitBridgeCostTwoOfBall) {
    EXPECT_FLOAT_EQ(bridge->maxScale, 10);
    // The price per unit is 5 / 10 = 0.5. Four units cost 2 and take the ball from 6 to 4.
    EXPECT_FLOAT_EQ(bridge->ratioConvert, 0.5f);
    pwtest::RacerKit::GiveBall(racer, 6);
    bridge->OnTriggerEnter(Body(racer));
    PushTo(4);
    EXPECT_NEAR(Deck(), 4, 1e-4f);
    EXPECT_NEAR(Ball(), 4, 1e-4f);
    PushTo(2);  // backwards: nothing shrinks, nothing is paid
    EXPECT_NEAR(Deck(), 4, 1e-4f);
    EXPECT_NEAR(Ball(), 4, 1e-4f);
    // The request is cut to 10, so only the missing six units are paid for: 6 x 0.5 = 3, and 4 - 3
    // leaves 1.
    PushTo(30);  // never past the bridge's length
    EXPECT_NEAR(Deck(), 10, 1e-4f);
    EXPECT_NEAR(Ball(), 1, 1e-4f) << "the whole bridge costs maxEnergy";
}

TEST_F(SnowBridgeTest, ADeckAHairShortOfItsLengthIsFinished) {
    // The sliver left over would be a gap the racer's ground probe falls through at the far end.
    pwtest::RacerKit::GiveBall(racer, 6);
    bridge->OnTriggerEnter(Body(racer));
    // A gap of 0.2 is still left open, while the gap of 0.05 after the next push is closed. The
    // closing piece is paid for too: 6 - 5 = 1.
    PushTo(9.8f);
    EXPECT_NEAR(Deck(), 9.8f, 1e-4f);
    PushTo(9.95f);
    EXPECT_NEAR(Deck(), 10, 1e-4f);
    EXPECT_NEAR(Ball(), 1, 1e-4f) << "the finished deck costs the whole maxEnergy";
}

TEST_F(SnowBridgeTest, ABallOfOneBuildsAboutOnePointTwoUnitsThenEveryStepIsRefused) {
    pwtest::RacerKit::GiveBall(racer, 1);
    bridge->OnTriggerEnter(Body(racer));
    // Small steps of 0.01 cost 0.005 each, so the ball shrinks gradually from 1 to its breaking
    // size of 0.4. The 0.6 it can spend buys 0.6 / 0.5 = 1.2 units, and the tolerance allows about
    // three steps.
    for (float z = 0.01f; z < 3; z += 0.01f) PushTo(z);
    EXPECT_NEAR(Deck(), 1.2f, 0.03f);
    EXPECT_FALSE(racer->objSnow->gameObject()->activeSelf()) << "the ball broke at 0.4 or less";
    const float built = Deck();
    PushTo(5);
    EXPECT_FLOAT_EQ(Deck(), built) << "a broken ball builds nothing";
}

TEST_F(SnowBridgeTest, AStepThatAsksForTheWholeBallIsRefused) {
    pwtest::RacerKit::GiveBall(racer, 1);
    bridge->OnTriggerEnter(Body(racer));
    PushTo(2);  // costs 1.0: all of it
    // The deck keeps its tiny starting scale and curScale stays 0: a refused step builds no part
    // of what was asked. The ball is still lost.
    EXPECT_NEAR(Deck(), 0.001f, 1e-5f);
    EXPECT_FLOAT_EQ(bridge->curScale, 0);
    EXPECT_FALSE(racer->objSnow->gameObject()->activeSelf());
}

TEST_F(SnowBridgeTest, EntrySnapsThePlayerOntoTheBridgeAxisAndStopsItsBallGrowing) {
    bridge->OnTriggerEnter(Body(racer));
    EXPECT_FLOAT_EQ(racer->transform()->position().x, 2.25f);
    // Only x is moved onto the axis. The racer keeps its place along the course, 0.3 before the
    // bridge.
    EXPECT_FLOAT_EQ(racer->transform()->position().z, bridgeZ - 0.3f);
    EXPECT_TRUE(racer->isInBridge);
    EXPECT_TRUE(bridge->isTriggered);
}

TEST_F(SnowBridgeTest, AnotherRacersCopyIgnoresThePlayer) {
    // Owner 2 makes this copy foreign to the player, whose own copies have owner 0.
    auto* theirs = kit.Bridge<PlainBridge>({6.75f, 0, bridgeZ}, 10, 5, 2, 3);
    theirs->OnTriggerEnter(Body(racer));
    EXPECT_FALSE(theirs->isTriggered);
    EXPECT_FALSE(racer->isInBridge);
    EXPECT_FLOAT_EQ(racer->transform()->position().x, 0.5f);
}

// Every racer builds on its own lane's copy only: a computer racer on another racer's copy,
// whether of a higher or a lower lane, takes nothing from it and gives it nothing.
TEST_F(SnowBridgeTest, AComputerRacerOnAnotherRacersCopyLeavesItsDeckAlone) {
    // The pairs cover a racer above the owner, one below it, and a computer racer on the player's
    // own copy.
    struct Case {
        int racer, owner;
    } cases[] = {{2, 1}, {1, 2}, {3, 0}};
    float x = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE("racer " + std::to_string(c.racer) + " on the copy of " + std::to_string(c.owner));
        // Gives each case its own place, at x 15, 20 and 25, because the copies and racers of
        // earlier cases are not removed.
        x += 5;
        auto* theirs = kit.Bridge<PlainBridge>({x, 0, bridgeZ}, 10, 5, c.owner, 3);
        pw::GameObject* root = world.Create("Racer");
        // Placed one unit beside the axis, so that a wrong snap onto the copy would change x.
        root->transform()->SetPosition({x - 1, 0, bridgeZ - 0.3f});
        auto* other = root->AddComponent<PlayerController>();
        pwtest::RacerKit::Rig(world, other, pwtest::RacerKit::kMask);
        other->idCharacter = c.racer;
        pwtest::RacerKit::GiveBall(other, 6);
        const float deck = theirs->objLand->localScale().z;
        theirs->OnTriggerEnter(Body(other));
        // On a copy of its own, a lead of 0.5 would make this ask for 4.5 units and cost 2.25 of
        // the ball. Here the deck and the ball must both stay as they were.
        other->objSnow->SetPosition({x, 0.5f, bridgeZ + 4});
        theirs->Update();
        EXPECT_FALSE(theirs->isTriggered);
        EXPECT_FALSE(other->isInBridge);
        EXPECT_FLOAT_EQ(theirs->objLand->localScale().z, deck) << "the deck did not grow";
        EXPECT_NEAR(other->BallSize(), 6, 1e-4f) << "the ball paid nothing";
        EXPECT_FLOAT_EQ(other->transform()->position().x, x - 1) << "not snapped onto the copy";
    }
}

TEST_F(SnowBridgeTest, LeavingOverTheFarEndHandsTheRacerToTheNextIslandForGood) {
    pwtest::RacerKit::GiveBall(racer, 8);
    bridge->OnTriggerEnter(Body(racer));
    // Set by hand to a state other than Run0, so the check after the exit proves that leaving
    // resets it.
    racer->animStage = CharacterStage::Run2;
    PushTo(10);
    // The far end lies at z 30 and the racer leaves at 30.5. The side on which it leaves decides
    // between a handover and a mere step back.
    racer->transform()->SetPosition({2.25f, 0, bridgeZ + 10.5f});
    bridge->OnTriggerExit(Body(racer));
    EXPECT_EQ(racer->curStage, 3);
    EXPECT_EQ(racer->animStage, CharacterStage::Run0);
    EXPECT_EQ(racer->oldStage, CharacterStage::None);
    EXPECT_FALSE(racer->isInBridge);
    EXPECT_TRUE(bridge->isCrossed());
    EXPECT_FALSE(bridge->gameObject()->GetComponent<pw::Collider>()->enabled());
    EXPECT_FALSE(bridge->objLand->GetChild(0)->gameObject()->GetComponent<pw::Collider>()->enabled());
    // Puts the island back to 0 so that a second handover would show. The direct call gets past
    // the disabled collider, so the bridge itself must refuse the entry.
    racer->curStage = 0;
    bridge->OnTriggerEnter(Body(racer));
    EXPECT_FALSE(racer->isInBridge) << "a crossed copy no longer reacts";
    EXPECT_EQ(racer->curStage, 0);
}

TEST_F(SnowBridgeTest, SteppingBackOffTheNearEndKeepsTheDeckAndTheIsland) {
    pwtest::RacerKit::GiveBall(racer, 3);
    bridge->OnTriggerEnter(Body(racer));
    racer->animStage = CharacterStage::Run1;
    PushTo(3);
    // At z 19.5 the racer is before the near end at 20, so the exit changes neither its island nor
    // the bridge's state.
    racer->transform()->SetPosition({2.25f, 0, bridgeZ - 0.5f});
    bridge->OnTriggerExit(Body(racer));
    EXPECT_EQ(racer->curStage, 0);
    EXPECT_EQ(racer->animStage, CharacterStage::Run0);
    EXPECT_FALSE(racer->isInBridge);
    EXPECT_FALSE(bridge->isCrossed());
    EXPECT_NEAR(Deck(), 3, 1e-4f);
    pwtest::RacerKit::GiveBall(racer, 3);
    bridge->OnTriggerEnter(Body(racer));
    // Three units stand already, so only the fourth is paid for: 3 - 0.5 leaves 2.5.
    PushTo(4);
    EXPECT_NEAR(Deck(), 4, 1e-4f) << "building goes on from what was built";
    EXPECT_NEAR(Ball(), 2.5f, 1e-4f);
}

TEST_F(SnowBridgeTest, KindsSetTheirStateOnEntry) {
    struct Case {
        SnowBridge* b;
        CharacterStage entry;
    };
    const Case cases[] = {
        {kit.Bridge<IceBridge>({2.25f, 0, 40}, 10, 5), CharacterStage::Ice_Move},
        {kit.Bridge<LavaBridge>({2.25f, 0, 60}, 10, 5), CharacterStage::Lava_Move},
        {kit.Bridge<IceAutoBridge>({2.25f, 0, 80}, 10, 5), CharacterStage::Ice_Move_Auto},
        {kit.Bridge<PlainBridge>({2.25f, 0, 100}, 10, 5), CharacterStage::Run1},
    };
    for (const Case& k : cases) {
        // Reset for each kind, or the state set by the previous entry could hide a missing change.
        // For the plain bridge the expected state is this same Run1.
        racer->animStage = CharacterStage::Run1;
        k.b->OnTriggerEnter(Body(racer));
        EXPECT_EQ(racer->animStage, k.entry);
    }
}

TEST_F(SnowBridgeTest, IceLeadsAlongTheCourseNotAlongTheFacing) {
    auto* ice = kit.Bridge<IceBridge>({2.25f, 0, 40}, 10, 5);
    pwtest::RacerKit::GiveBall(racer, 5);
    ice->OnTriggerEnter(Body(racer));
    racer->transRotate->SetLocalEulerAngles({0, 180, 0});  // facing back: the lead is still +z, 0.2
    racer->objSnow->SetPosition({2.25f, 0.5f, 42});
    ice->Update();
    // The ball is 2 past the start and the ice lead adds 0.2 whatever the facing. Following the
    // facing would give 1.8.
    EXPECT_NEAR(ice->curScale, 2.2f, 1e-4f);
    racer->transRotate->SetLocalEulerAngles({0, 0, 0});
    bridge->OnTriggerEnter(Body(racer));
    racer->transRotate->SetLocalEulerAngles({0, 180, 0});  // a plain bridge leads along the facing
    racer->objSnow->SetPosition({2.25f, 0.5f, bridgeZ + 2});
    bridge->Update();
    // Facing back turns the plain lead of 0.5 around: 2 - 0.5 = 1.5.
    EXPECT_NEAR(bridge->curScale, 1.5f, 1e-4f);
}

TEST_F(SnowBridgeTest, StairBlocksAppearAsTheTriggerPointReachesThemAndStay) {
    auto* stair = kit.Bridge<StairBridge>({2.25f, 0, 40}, 10, 5);
    stair->trigger = world.Create("trigger", stair->objLand.Get())->transform();
    // As a child of the deck the point is stretched with it: at local z 1 and a deck scale of 2.5
    // it sits 2.5 units along the bridge.
    stair->trigger->SetLocalPosition({0, 0, 1});  // rides the deck's tip
    pw::GameObject* block = world.Create("Stair", stair->transform());
    block->transform()->SetLocalPosition({0, 0, 3});
    block->SetActive(false);
    stair->listCube.emplace_back(block);
    pwtest::RacerKit::GiveBall(racer, 8);
    stair->OnTriggerEnter(Body(racer));
    auto push = [&](float length) {
        racer->objSnow->SetPosition({2.25f, 0.5f, 40 + length - 0.5f});
        stair->Update();
    };
    // The block stands at 3 and shows once the point is within 0.5 of it, so 2.4 is just too short
    // and 2.5 is enough.
    push(2.4f);
    EXPECT_FALSE(block->activeSelf());
    push(2.5f);
    EXPECT_TRUE(block->activeSelf());
    pwtest::RacerKit::GiveBall(racer, 0.1f);
    // The racer now has no usable ball and the asked length drops to 1, well before the block.
    // Even so the block must stay active.
    racer->objSnow->gameObject()->SetActive(false);
    push(1);
    EXPECT_TRUE(block->activeSelf()) << "blocks never go away";
}

TEST_F(SnowBridgeTest, TheConnectorHandsOverWithoutChangingTheRacersState) {
    auto* connector = kit.Bridge<InnerConnector>({2.25f, 0, 40}, 10, 5, 0, 4);
    racer->transform()->SetPosition({2.25f, 0, 39.8f});
    connector->OnTriggerEnter(Body(racer));
    // The plain bridge would turn this into Run0 on exit. The connector must leave it alone while
    // still handing over to island 4.
    racer->animStage = CharacterStage::Run2;
    racer->transform()->SetPosition({2.25f, 0, 50.5f});
    connector->OnTriggerExit(Body(racer));
    EXPECT_EQ(racer->curStage, 4);
    EXPECT_EQ(racer->animStage, CharacterStage::Run2);
    EXPECT_FALSE(racer->isInBridge);
    EXPECT_TRUE(connector->isCrossed());
}

TEST_F(SnowBridgeTest, OneSecondAfterEnablingOnlyComputerRacersDecksLeaveTheGroundLayers) {
    auto* theirs = kit.Bridge<PlainBridge>({6.75f, 0, bridgeZ}, 10, 5, 2, 3);
    // The copy was created after the fixture's own first step, so its second starts counting here.
    // The checks at 0.9 and 1.1 s bracket the moment of the change.
    world.StepSeconds(0.9);
    EXPECT_EQ(theirs->objLand->gameObject()->layer(), pwtest::RacerKit::kBridge);
    world.StepSeconds(0.2);
    EXPECT_EQ(theirs->objLand->gameObject()->layer(), 0);
    EXPECT_EQ(theirs->objLand->GetChild(0)->gameObject()->layer(), 0);
    // The player's deck has been enabled longer than a second and still keeps its layer.
    EXPECT_EQ(bridge->objLand->gameObject()->layer(), pwtest::RacerKit::kBridge);
}

}  // namespace
