// The player's racer: joystick steering and its smooth turn, facing only forward or back on a
// bridge, the ground probe, walls, the ice slides, the booster and the knock-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdsTestWorld.h"
#include "ads/MediationAds.h"
#include "bridges/IceAutoBridge.h"
#include "core/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/input/Input.h"
#include "racers/CharacterEvent.h"
#include "racers/RacerKit.h"

namespace {

using pw::Vec3;

// Each test starts with the racer at the origin on ground from z -10 to 30, sets the stick or a
// state, steps frames and reads position, facing or stage. Expected distances are built from
// player->speed and the frame time, so they follow a change of speed.
class PlayerTest : public ::testing::Test {
public:
    PlayerTest() {
        kit.Ground(-10, 30);
        world.Step();
    }
    ~PlayerTest() override { stick().SetAnalogStick(0, 0); }

    pw::Joystick& stick() { return world.runtime().input().joystick(); }
    Vec3 At() const { return player->transform()->position(); }
    // Folds 0 to 360 into -180 to 180, so a body turned slightly left reads as -10 rather than
    // 350.
    float Yaw() const {
        float y = player->transRotate->localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
    // The match controller runs (the booster and the knock-down's return use it).
    void RunMatch() {
        kit.match->gameObject()->SetActive(true);
        world.Step();
        kit.match->isGamePlaying = true;
    }
    float Frame() const { return float(pwtest::TestWorld::kFrame); }

    // Order matters: the kit is built from world and the player from the kit, so each must be
    // declared after what it uses.
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    pwtest::RacerKit kit{world};
    PlayerController* player = kit.Player({0, 0, 0});
};

TEST_F(PlayerTest, PushingRightTurnsTheBody13Point5DegreesInTheFirstFrameWhileItAlreadyRunsRight) {
    stick().SetAnalogStick(1, 0);
    world.Step();
    // A frame covers 15% of the remaining turn: 0.15 of 90 degrees is 13.5. The step does not wait
    // for the turn and points fully right at once.
    EXPECT_NEAR(Yaw(), 13.5f, 1e-3f);
    EXPECT_NEAR(At().x, player->speed * Frame(), 1e-4f);
    EXPECT_NEAR(At().z, 0, 1e-5f);
    EXPECT_EQ(player->animStage, CharacterStage::Run0);
}

TEST_F(PlayerTest, TheTurnTakesTheShortWayThroughZero) {
    // From 350 to 10 the short way is +20, and 15% of that is 3, giving 353; from 10 to 350 it is
    // -20, giving 7.
    EXPECT_FLOAT_EQ(PlayerController::TurnTowards(350, 10), 353);
    EXPECT_FLOAT_EQ(PlayerController::TurnTowards(10, 350), 7);
    EXPECT_FLOAT_EQ(PlayerController::TurnTowards(0, 90), 13.5f);
    player->moveRotate = 350;
    const float rad = 10 * pw::kDeg2Rad;
    stick().SetAnalogStick(std::sin(rad), std::cos(rad));
    // After 40 frames 20 x 0.85^40, about 0.03 degrees, is left of the turn, which fits the 0.1
    // allowed below.
    for (int i = 0; i < 40; ++i) {
        world.Step();
        float y = std::fmod(player->moveRotate + 360, 360.0f);
        ASSERT_TRUE(y >= 349.9f || y <= 10.1f) << "frame " << i << " faces " << y;
    }
    EXPECT_NEAR(Yaw(), 10, 0.1f);
}

TEST_F(PlayerTest, OnABridgeItFacesAndWalksOnlyForwardOrBack) {
    struct Case {
        float angle, facing;
    };
    // From 90 to 270, both included, it faces back, otherwise forward. Negative angles count as
    // their positive equals: -45 as 315 and -100 as 260.
    for (Case k : {Case{0, 0}, Case{89, 0}, Case{90, 180}, Case{180, 180}, Case{270, 180}, Case{271, 0}, Case{-45, 0},
                   Case{-100, 180}})
        EXPECT_FLOAT_EQ(PlayerController::SnapToBridge(k.angle), k.facing) << k.angle;
    player->isInBridge = true;
    player->transform()->SetPosition({0, 0, 10});
    const float rad = 80 * pw::kDeg2Rad;
    stick().SetAnalogStick(std::sin(rad), std::cos(rad));
    world.Step();
    EXPECT_NEAR(Yaw(), 0, 1e-4f);
    EXPECT_NEAR(At().x, 0, 1e-5f);
    // A push of 80 degrees is mostly sideways, yet the racer moves a full step forward, not the
    // cosine part of one.
    EXPECT_NEAR(At().z, 10 + player->speed * Frame(), 1e-4f);
    stick().SetAnalogStick(1, 0);  // exactly sideways counts as back
    world.Step();
    // On a bridge the body flips in one frame instead of turning by 15% a frame.
    EXPECT_NEAR(std::fabs(Yaw()), 180, 1e-3f);
    EXPECT_NEAR(At().z, 10, 1e-4f);
    EXPECT_NEAR(At().x, 0, 1e-5f);
}

TEST_F(PlayerTest, TheGroundProbeStopsItAtTheEdge) {
    player->transform()->SetPosition({0, 0, 29});
    stick().SetAnalogStick(0, 1);
    world.Step(60);
    // The probe looks kProbeAhead in front of the racer, so it stops that far short of the edge at
    // 30; the lower bound below shows that it did walk up to it.
    EXPECT_LE(At().z, 30 - pwtest::RacerKit::kProbeAhead + 1e-3f);
    EXPECT_GT(At().z, 29.3f);
}

TEST_F(PlayerTest, GroundFarBelowTheEdgeIsADropItDoesNotStepDown) {
    // The probe can find this ground, so the stop has to come from how far down it lies.
    kit.Ground(30, 40)->transform()->SetPosition({0, -7.5f, 35});  // within the probe's reach
    player->transform()->SetPosition({0, 0, 29});
    stick().SetAnalogStick(0, 1);
    world.Step(60);
    EXPECT_NEAR(At().y, 0, 1e-3f);
    EXPECT_LE(At().z, 30 - pwtest::RacerKit::kProbeAhead + 1e-3f);
}

TEST_F(PlayerTest, EachWallDropsOnlyThePartOfTheStepThatPointsIntoIt) {
    struct Case {
        const char* tag;
        float h, v;    // the push
        float dx, dz;  // the step's direction left after the wall
    };
    const float d = 0.7071f;
    // A diagonal push into the right wall loses its sideways part and keeps 0.7071 of a step
    // forward, not lengthened to a full step. The last case touches the right wall but is pushed
    // left, so nothing is dropped.
    for (Case k : {Case{"WR", d, d, 0, d}, Case{"WL", -d, d, 0, d}, Case{"WU", d, d, d, 0}, Case{"WD", d, -d, d, 0},
                   Case{"WR", -d, d, -d, d}}) {
        SCOPED_TRACE(std::string(k.tag) + " pushed " + std::to_string(k.h) + "," + std::to_string(k.v));
        player->transform()->SetPosition({0, 0, 0});
        pw::GameObject* wall = kit.Zone(k.tag, {0, 0.5f, 0}, {2, 2, 2});
        stick().SetAnalogStick(0, 0);
        world.Step(2);
        stick().SetAnalogStick(k.h, k.v);
        world.Step();
        const float step = player->speed * Frame();
        EXPECT_NEAR(At().x, k.dx * step, 1e-4f);
        EXPECT_NEAR(At().z, k.dz * step, 1e-4f);
        stick().SetAnalogStick(0, 0);
        player->transform()->SetPosition({0, 0, 20});  // out of the wall
        world.Step(2);
        EXPECT_FALSE(player->onR || player->onL || player->onU || player->onD) << "leaving a wall clears its flag";
        pw::Object::DestroyImmediate(wall);
    }
}

TEST_F(PlayerTest, PushedIntoAWallItCreepsAlongButItsBallDoesNotGrow) {
    kit.Zone("WR", {0, 0.5f, 0}, {2, 2, 2});
    world.Step(2);
    // The stick points almost straight into the wall: the 0.98 is dropped and the 0.19 is left to
    // creep with, while timeRun stays at zero.
    stick().SetAnalogStick(0.98f, 0.19f);
    world.Step();
    EXPECT_NEAR(At().x, 0, 1e-5f);
    EXPECT_GT(At().z, 0);
    EXPECT_EQ(player->timeRun, 0);
}

TEST_F(PlayerTest, AFingerRestingWithTheStickCentredRunsOnTheSpot) {
    world.runtime().input().PointerDown(500, 500);
    world.Step(10);
    EXPECT_EQ(player->animStage, CharacterStage::Run0);
    EXPECT_NEAR(At().x, 0, 1e-5f);
    EXPECT_NEAR(At().z, 0, 1e-5f);
    EXPECT_EQ(player->timeRun, 0);
    world.runtime().input().PointerUp(500, 500);
    world.Step();
    EXPECT_EQ(player->animStage, CharacterStage::Idle);
}

TEST_F(PlayerTest, LettingGoOnTheSelfMovingIceTurnsItBackAndItSlidesBackwards) {
    auto* ice = kit.Bridge<IceAutoBridge>({0, 0, 2}, 10, 5);
    kit.Register(0, 0, ice);
    player->transform()->SetPosition({0, 0, 10});
    player->isInBridge = true;
    player->animStage = CharacterStage::Ice_Move_Auto;
    world.Step();  // slides forward once, then turns round
    EXPECT_NEAR(std::fabs(Yaw()), 180, 1e-3f);
    const float z = At().z;
    // The ice moves it at 1.25 times its speed. The next frame takes the same distance off again,
    // which brings it back to z 10.
    EXPECT_NEAR(z, 10 + 1.25f * player->speed * Frame(), 1e-4f);
    world.Step();
    EXPECT_NEAR(At().z, z - 1.25f * player->speed * Frame(), 1e-4f);
    EXPECT_EQ(player->animStage, CharacterStage::Ice_Move_Auto);
}

TEST_F(PlayerTest, PushingForwardOnTheSelfMovingIceSlidesForwardAndShowsTheRun) {
    auto* ice = kit.Bridge<IceAutoBridge>({0, 0, 2}, 10, 5);
    kit.Register(0, 0, ice);
    player->transform()->SetPosition({0, 0, 10});
    player->isInBridge = true;
    player->animStage = CharacterStage::Ice_Move_Auto;
    stick().SetAnalogStick(0, 1);
    world.Step(2);
    // Two frames of ice alone give 2 x 1.25 steps; if the legs pushed as well, it would be 2 x
    // 2.25.
    EXPECT_NEAR(At().z, 10 + 2 * 1.25f * player->speed * Frame(), 1e-4f) << "the ice moves it, not its legs";
}

TEST_F(PlayerTest, TheBoosterLengthensTheStepAndSpeedsTheBallUpForFifteenSeconds) {
    RunMatch();
    stick().SetAnalogStick(0, 1);
    world.Step();
    // The racer and timeRun both start from zero, so these values are one plain frame's worth, the
    // measure for the boosted frame.
    const float plainStep = At().z, plainRun = player->timeRun;
    player->Buff();
    world.Step();
    EXPECT_TRUE(player->isBooster);
    EXPECT_EQ(player->animStage, CharacterStage::Slide);
    EXPECT_NEAR(At().z - plainStep, 1.5f * plainStep, 1e-4f);
    EXPECT_NEAR(player->timeRun - plainRun, 1.5f * plainRun, 1e-5f);
    EXPECT_NEAR(player->transRotate->localPosition().y, 0.2f, 1e-5f);
    world.StepSeconds(15);
    EXPECT_FALSE(player->isBooster);
    EXPECT_NEAR(player->transRotate->localPosition().y, 0, 1e-5f);
    // Back to the start, so that the edge at 30 cannot cut short the step measured next.
    player->transform()->SetPosition({0, 0, 0});
    world.Step();
    const float z = At().z;
    world.Step();
    EXPECT_NEAR(At().z - z, plainStep, 1e-4f);
}

TEST_F(PlayerTest, ABoosterWithoutNetworkOrAReadyAdStaysWhereItIs) {
    for (bool online : {false, true}) {
        services.device.reachability =
            online ? pw::NetworkReachability::ReachableViaLocalAreaNetwork : pw::NetworkReachability::NotReachable;
        pw::GameObject* booster = kit.Zone("Booster", {0, 0.5f, 30}, {1, 1, 1});
        pw::Ref<pw::GameObject> alive = booster;
        player->OnTriggerEnter(*booster->GetComponent<pw::Collider>());
        world.Step();
        EXPECT_TRUE(alive) << (online ? "no rewarded ad is ready" : "offline");
        EXPECT_FALSE(player->isBooster);
    }
}

TEST_F(PlayerTest, AKnockDownLaysItDownForTwoSecondsAndOutOfTheTargetsForFour) {
    RunMatch();
    kit.match->listAllPlayer.emplace_back(player);
    pwtest::RacerKit::GiveBall(player, 3);
    player->GetHit(nullptr, false);
    EXPECT_EQ(player->animStage, CharacterStage::Die);
    EXPECT_FALSE(player->objSnow->gameObject()->activeSelf());
    EXPECT_TRUE(kit.match->listAllPlayer.empty());
    stick().SetAnalogStick(0, 1);
    world.StepSeconds(1.9);
    EXPECT_NEAR(At().z, 0, 1e-5f) << "no steering while down";
    // That makes 2.1 s: the racer is up and runs again, but it is still missing from the list,
    // which takes it back after 4 s, a point the last step passes.
    world.StepSeconds(0.2);
    EXPECT_NE(player->animStage, CharacterStage::Die);
    EXPECT_GT(At().z, 0);
    EXPECT_TRUE(kit.match->listAllPlayer.empty());
    world.StepSeconds(2);
    EXPECT_EQ(kit.match->listAllPlayer.size(), 1u);
}

TEST_F(PlayerTest, WearingASkinSwapsTheModelAndRecordsIt) {
    auto* data = world.Create("DataManager")->AddComponent<DataManager>();
    world.runtime().templates().Register("SkinModel", [](pw::Runtime& rt) {
        pw::GameObject* go = rt.CreateObject("SkinModel");
        go->AddComponent<pw::Animator>();
        auto* events = go->AddComponent<CharacterEvent>();
        events->transHead = rt.CreateObject("Head", go->transform())->transform();
        return go;
    });
    // Skin_2 alone has a record, so the request for Skin_5 below finds nothing and must leave the
    // model and the saved skin as they are.
    data->skinRegister.listSkin.push_back({PlayerSkin::Skin_2, "icon", world.runtime().templates().Find("SkinModel")});
    pw::GameObject* old = world.Create("Model", player->transRotate.Get());
    player->anim = old->AddComponent<pw::Animator>();
    pw::Ref<pw::GameObject> oldRef = old;

    player->WearSkin(PlayerSkin::Skin_5);  // no such record: nothing changes
    EXPECT_TRUE(oldRef);
    EXPECT_EQ(data->playerData.skinUsed, PlayerSkin::Skin_0);

    player->WearSkin(PlayerSkin::Skin_2);
    EXPECT_FALSE(oldRef);
    ASSERT_TRUE(player->anim && player->charEvent);
    EXPECT_EQ(player->anim->transform()->parent(), player->transRotate.Get());
    // The new model brings its own CharacterEvent, which must be tied to this racer or its clip
    // events would not reach it.
    EXPECT_EQ(player->charEvent->main.Get(), player);
    EXPECT_EQ(data->playerData.skinUsed, PlayerSkin::Skin_2);
    EXPECT_EQ(
        std::count(data->playerData.skinCollected.begin(), data->playerData.skinCollected.end(), PlayerSkin::Skin_2),
        1);
    player->WearSkin(PlayerSkin::Skin_2);
    EXPECT_EQ(
        std::count(data->playerData.skinCollected.begin(), data->playerData.skinCollected.end(), PlayerSkin::Skin_2), 1)
        << "an owned skin is not added twice";
}

TEST_F(PlayerTest, AnAdvertisementPointIsConsumedEvenWhenNoAdIsDue) {
    kit.match->level = 0;
    pw::GameObject* point = kit.Zone("ADS", {0, 0.5f, 0}, {2, 2, 2});
    pw::Ref<pw::GameObject> alive = point;
    world.Step(3);
    EXPECT_FALSE(alive);
}

// The player's racer with the ad and analytics layers over fake services.
class PlayerWithServices : public pwtest::AdsTest {
protected:
    void SetUp() override {
        max = Make<MediationAds>("Max");
        fakes.mediation.CompleteInitialization();
        kit.Ground(-10, 30);
        player = kit.Player({0, 0, 0});
        kit.match->gameObject()->SetActive(true);  // the booster runs on the match controller
        world.Step();
    }
    MediationAds* max = nullptr;
    pwtest::RacerKit kit{world};
    PlayerController* player = nullptr;
};

TEST_F(PlayerWithServices, APickedUpBoosterGoesAwayAndTheRewardStartsIt) {
    // A rewarded ad has to be loaded beforehand; without one the booster would stay where it is.
    fakes.mediation.CompleteLoad(fakes.mediation.rewarded);
    pw::GameObject* pickup = world.Create("BoosterPickup");
    pw::GameObject* bolt = kit.Zone("Booster", {0, 0.5f, 0}, {1, 1, 1});
    // The trigger sits on a child while the Ref watches the parent, so the check shows that the
    // whole pick-up is removed.
    bolt->transform()->SetParent(pickup->transform());
    pw::Ref<pw::GameObject> alive = pickup;
    world.Step(2);
    EXPECT_FALSE(alive) << "the pick-up is taken";
    EXPECT_FALSE(player->isBooster) << "not before the reward";
    fakes.mediation.FireDisplayed(fakes.mediation.rewarded);
    fakes.mediation.FireReward();
    fakes.mediation.FireHidden(fakes.mediation.rewarded);
    world.Step(2);
    EXPECT_TRUE(player->isBooster);
}

TEST_F(PlayerWithServices, EachNewIslandIsReportedOnce) {
    const int before = fakes.analytics.Count("level_start");
    player->curStage = 2;
    world.Step(3);
    ASSERT_EQ(fakes.analytics.Count("level_start"), before + 1);
    const auto* e = fakes.analytics.Last("level_start");
    // The report counts from 1 and sends text: curStage 2 becomes "3".
    EXPECT_EQ(std::get<std::string>(e->Find("stage")->value), "3");
    EXPECT_EQ(std::get<std::string>(e->Find("level")->value), "1");
    // oldCurStage has caught up with curStage, which marks the island as reported; the three
    // frames above sent one event.
    EXPECT_EQ(player->oldCurStage, 2);
}

}  // namespace
