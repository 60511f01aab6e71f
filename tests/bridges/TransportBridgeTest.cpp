// The three rides on the shipped bridge templates: the elevator, the ice slide and the ray.
#include <gtest/gtest.h>

#include "bridges/ElevatorBridge.h"
#include "bridges/IceSlideBridge.h"
#include "bridges/RayBridge.h"
#include "content/BridgeTemplates.h"
#include "content/CourseData.h"
#include "content/MainScene.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "racers/CharacterBase.h"
#include "support/TestWorld.h"

namespace {

using pw::Vec3;

// A racer that counts its resumes and knock-downs.
class Rider : public CharacterBase {
public:
    int resumes = 0, hits = 0;
    // Replaces the base class method and only counts, so a test can tell whether and when a ride
    // lets its racer run on.
    void ResetMove() override { ++resumes; }
    void GetHit(pw::Transform*, bool) override {
        // The call is counted only if the base class says the racer can be hit, so a count of zero
        // after GetHit means that the ride protected it.
        if (CanBeHit()) ++hits;
    }
};

class RideTest : public ::testing::Test {
public:
    // The templates must be registered before Place can instantiate them by name.
    RideTest() { content::RegisterMatchContent(world.runtime(), content::CourseData{}); }

    // Kind must be the component that the template for this type carries, since the result is used
    // without a check. The stepNext given here is the island a racer gets when its ride starts.
    template <class Kind>
    Kind* Place(BridgeType type, Vec3 at, int stepNext = 3) {
        pw::GameObject* go = world.runtime().templates().Instantiate(content::BridgeTemplateName(type));
        go->transform()->SetPosition(at);
        auto* b = go->GetComponent<Kind>();
        b->stepNext = stepNext;
        return b;
    }

    // Builds by hand the parts a ride works with: body, collider, ball chain and animator. It also
    // points body and animator at the newest rider, so Stage and the body checks refer to the last
    // one made.
    Rider* MakeRider(Vec3 at, float ball) {
        pw::GameObject* root = world.Create("Rider");
        root->transform()->SetPosition(at);
        auto* c = root->AddComponent<Rider>();
        body = root->AddComponent<pw::Rigidbody>();
        // Without gravity the rider keeps its height by itself, so changes in position come from
        // the ride.
        body->SetUseGravity(false);
        root->AddComponent<pw::SphereCollider>(0.4f);
        pw::GameObject* snow = world.Create("objSnow", root->transform());
        snow->transform()->SetLocalPosition({0, 0, 0.35f});
        // The uniform scale is the ball's size, which the tests read back after a ride to see that
        // it hasn't changed.
        snow->transform()->SetLocalScale({ball, ball, ball});
        pw::GameObject* spin = world.Create("objSnowRotate", snow->transform());
        pw::GameObject* model = world.Create("snowModel", spin->transform());
        model->transform()->SetLocalPosition({0, 0.5f, 0});
        c->objSnow = snow->transform();
        c->objSnowRotate = spin->transform();
        c->snowModel = model->transform();
        auto controller = std::make_shared<pw::AnimatorController>();
        // The rides show their animation through this integer and Stage reads it back. The single
        // state has an empty clip, as the tests check the number and not a pose.
        controller->AddParameter("stage", pw::AnimatorParameterType::Int);
        controller->AddState("Idle", std::make_shared<pw::AnimationClip>());
        animator = root->AddComponent<pw::Animator>();
        animator->SetController(controller);
        c->anim = animator;
        c->animStage = CharacterStage::Run1;
        c->SnowBallBounce();
        // Gives the new components their first frame before a ride takes hold of them.
        world.Step();
        return c;
    }

    int Stage() const { return animator->GetInteger("stage"); }
    double Now() { return world.runtime().time(); }
    // Steps frames until the condition holds (at most `limit` seconds); the game time then.
    template <class F>
    double StepUntil(F&& done, double limit = 10) {
        // The limit keeps a condition that never holds from hanging the test. The function then
        // returns without an error, so the caller's own checks have to notice.
        const double end = Now() + limit;
        while (!done() && Now() < end) world.Step();
        return Now();
    }

    pwtest::TestWorld world;
    pw::Rigidbody* body = nullptr;
    pw::Animator* animator = nullptr;
};

TEST_F(RideTest, ElevatorCarriesItsRacerAcrossIn4AndAHalfSeconds) {
    auto* lift = Place<ElevatorBridge>(BridgeType::Elevator, {4.5f, 0, 20});
    Rider* r = MakeRider({4.2f, 0, 20.4f}, 3);
    const Vec3 start = lift->transform()->position();
    // Measured before the start, because the ride moves the cabin and the difference would shrink
    // to zero.
    const Vec3 cabinTravel = lift->transEnd->position() - lift->transBox->position();
    const double t0 = Now();
    // Everything checked before the first step must be done inside this call, with no frame in
    // between: the snap onto the bridge, the blocked control and the opened entry door.
    lift->OnStart(*r);

    EXPECT_EQ(r->curStage, 3) << "the racer belongs to the next island from the first moment";
    EXPECT_TRUE(r->isBlockControl);
    EXPECT_FALSE(r->isBounce);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(Stage(), 0);
    EXPECT_EQ(r->transform()->position(), start);
    EXPECT_FALSE(lift->Door1->gameObject()->activeSelf());
    r->GetHit(nullptr, false);
    EXPECT_EQ(r->hits, 0) << "no knock-down can stop the walk-in";

    world.StepSeconds(0.55);
    EXPECT_EQ(r->transform()->parent(), lift->transBox.Get()) << "inside the cabin after 0.5 s";
    EXPECT_TRUE(lift->Door1->gameObject()->activeSelf());
    world.StepSeconds(0.3);
    EXPECT_NEAR(lift->Door1->localPosition().Magnitude(), 0.0f, 1e-4f) << "the entry door has shut";
    EXPECT_NEAR(lift->Door2->localPosition().y, 0.0f, 1e-4f);

    // Steps to a moment counted from t0 and not by a fixed amount, so the frame rounding of the
    // earlier waits doesn't add up.
    world.StepSeconds(t0 + 3.9 - Now());
    EXPECT_EQ(r->transform()->parent(), nullptr) << "out of the cabin after 3.5 s";
    EXPECT_NEAR((lift->transBox->position() - lift->transEnd->position()).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(lift->Door2->localPosition().y, -2.0f, 1e-4f) << "the exit door has slid down";
    EXPECT_EQ(Stage(), 3) << "walking out";
    EXPECT_TRUE(r->isBlockControl);

    const double end = StepUntil([&] { return !r->isBlockControl; });
    // The parts add up as 0.5 s walking in, the cabin until 3.5 s, and 1 s walking out.
    EXPECT_NEAR(end - t0, 4.5, 0.05);
    EXPECT_TRUE(r->isCanHit);
    EXPECT_EQ(r->resumes, 1);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(lift->objFloor->activeSelf());
    // The walk-in moves the racer by 1, the cabin by its own travel and the walk-out by 2.5, all
    // counted from the elevator's position to which the racer was snapped.
    const Vec3 expected = start + Vec3{0, 0, 1} + cabinTravel + Vec3{0, 0, 2.5f};
    EXPECT_NEAR((r->transform()->position() - expected).Magnitude(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(r->objSnow->localScale().x, 3.0f) << "a ride never changes the ball";
}

TEST_F(RideTest, UsedElevatorAndARacerAlreadyRidingIgnoreFurtherTriggers) {
    auto* lift = Place<ElevatorBridge>(BridgeType::Elevator, {0, 0, 0});
    // Its next island is 7, so a racer wrongly taken over would show 7 and not 3.
    auto* other = Place<ElevatorBridge>(BridgeType::Elevator, {4.5f, 0, 0}, 7);
    Rider* r = MakeRider({0, 0, 0.4f}, 2);
    lift->OnStart(*r);
    world.StepSeconds(0.2);
    const Vec3 at = r->transform()->position();
    // The rider is inside the first ride. Both the same elevator and a fresh one must leave it
    // alone, and a restart would throw it back to the start point.
    lift->OnStart(*r);
    other->OnStart(*r);
    world.Step();
    EXPECT_EQ(r->curStage, 3) << "a second trigger mid-ride starts nothing";
    EXPECT_GT(r->transform()->position().z, at.z) << "the walk-in goes on";
    StepUntil([&] { return !r->isBlockControl; });
    const Vec3 out = r->transform()->position();
    // The racer is free again now, so it is the used elevator that turns this call down.
    lift->OnStart(*r);
    EXPECT_FALSE(r->isBlockControl) << "each copy serves one ride";
    EXPECT_EQ(r->transform()->position(), out);
}

TEST_F(RideTest, IceSlideShowsPushThenJump97HundredthsLaterAndEndsOnTheIsland) {
    auto* slide = Place<IceSlideBridge>(BridgeType::Ice_Bridge, {-4.5f, 0, 30});
    Rider* r = MakeRider({-4.3f, 0, 30.3f}, 2.5f);
    slide->OnTriggerCharacter(*r);
    EXPECT_TRUE(r->isBlockControl);
    EXPECT_FALSE(r->isCanHit) << "not hittable from the start";
    EXPECT_EQ(r->curStage, 3);
    EXPECT_TRUE(body->isKinematic());
    // The racer is put on the height of the first path point at once, before a frame has run.
    EXPECT_NEAR(r->transform()->position().y, slide->listPosRay[0]->position().y, 1e-5f);
    world.Step();
    EXPECT_EQ(Stage(), 2) << "during the climb the animator follows the racer's own state";

    // The animator's number changes to 7 here while the racer's own state is Ice_Move, so the two
    // have to be checked separately.
    const double push = StepUntil([&] { return Stage() == 7; });
    EXPECT_EQ(r->animStage, CharacterStage::Ice_Move);
    EXPECT_NEAR((r->transform()->position() - slide->listPosRay[3]->position()).Magnitude(), 0.0f, 1e-3f)
        << "the push starts at the top of the climb";
    const double jump = StepUntil([&] { return Stage() == 8; });
    // Both moments are only seen at frame ends, so their difference can be off by about a frame.
    EXPECT_NEAR(jump - push, 0.97, 1.5 * pwtest::TestWorld::kFrame);
    EXPECT_TRUE(r->isBlockControl) << "the jump comes while the racer is still sliding";

    StepUntil([&] { return !r->isBlockControl; });
    EXPECT_EQ(Stage(), 0);
    EXPECT_TRUE(r->isCanHit);
    EXPECT_EQ(r->resumes, 1);
    EXPECT_FALSE(body->isKinematic());
    // The ride ends on the last path point, which the next check places beyond the bridge's
    // endPos.
    EXPECT_NEAR((r->transform()->position() - slide->listPosRay.back()->position()).Magnitude(), 0.0f, 1e-3f);
    EXPECT_GT(r->transform()->position().z, slide->endPos->position().z) << "it lands on the next island";
    EXPECT_FLOAT_EQ(r->objSnow->localScale().x, 2.5f);
}

TEST_F(RideTest, RaySeatsItsRacerDropsTheCarAndHandsControlBackAtOnce) {
    auto* ray = Place<RayBridge>(BridgeType::Ray, {0, 0, 0});
    Rider* r = MakeRider({0.2f, 0, 0.3f}, 3);
    ray->OnTriggerCharacter(*r);
    EXPECT_EQ(Stage(), 9);
    EXPECT_FALSE(r->isCanHit);
    EXPECT_TRUE(body->isKinematic());
    // Kept as a plain pointer for comparing parents while the racer is seated.
    pw::Transform* seat = ray->transPlayer.Get();

    StepUntil([&] { return r->transform()->parent() == seat; });
    EXPECT_NEAR((r->transform()->position() - seat->position()).Magnitude(), 0.0f, 1e-3f) << "seated";
    // The hidden mesh marks the drop. From here the falling copy is a separate object, and the
    // racer rides on without a visible car.
    const double dropped = StepUntil([&] { return !ray->mesh->enabled(); });
    EXPECT_TRUE(r->isBlockControl) << "the car falls away while the racer still rides";
    EXPECT_EQ(Stage(), 8);
    pw::GameObject* falling = world.runtime().Find("RayCar");
    ASSERT_NE(falling, nullptr) << "a copy of the car falls";
    const float fallFrom = falling->transform()->position().y;
    // Taken at the drop, so that 0.1 s later the car must be lower and the racer further along.
    const Vec3 riding = r->transform()->position();
    world.StepSeconds(0.1);
    EXPECT_LT(falling->transform()->position().y, fallFrom);
    EXPECT_GT(r->transform()->position().z, riding.z) << "the racer goes on along the rail";

    const double arrived = StepUntil([&] { return !r->isBlockControl; });
    EXPECT_GT(arrived, dropped);
    EXPECT_NEAR(body->velocity().Magnitude(), 0.0f, 1e-4f) << "dropped with no velocity";
    EXPECT_EQ(r->transform()->parent(), nullptr);
    EXPECT_EQ(r->animStage, CharacterStage::Idle);
    EXPECT_FALSE(body->isKinematic());
    // Control is back but protection is not over: the racer can't be hit and ResetMove hasn't been
    // called until 1.25 s after arrival.
    EXPECT_FALSE(r->isCanHit);
    EXPECT_EQ(r->resumes, 0);
    // The car object is only checked after one more frame, while the racer must have left it by
    // the time control returns.
    world.Step();
    EXPECT_FALSE(ray->transCar) << "the car object is gone";
    EXPECT_GT(r->transform()->position().z, ray->endPos->position().z) << "set down on the next island";

    // Just short of 1.25 s the racer must still be protected, so the wait below measures the real
    // end of the protection.
    world.StepSeconds(arrived + 1.2 - Now());
    EXPECT_FALSE(r->isCanHit);
    const double hittable = StepUntil([&] { return r->isCanHit; });
    EXPECT_NEAR(hittable - arrived, 1.25, 1.5 * pwtest::TestWorld::kFrame);
    EXPECT_EQ(r->resumes, 1);
    EXPECT_FLOAT_EQ(r->objSnow->localScale().x, 3.0f);

    StepUntil([&] { return !world.runtime().Find("RayCar"); });
    // Counted from the drop, not from the arrival, so the fallen car has a clock of its own.
    EXPECT_NEAR(Now() - dropped, 3.0, 2 * pwtest::TestWorld::kFrame) << "the fallen car vanishes 3 s after the drop";
}

TEST_F(RideTest, RayStoppedEarlySetsItsRacerFreeWithNoVelocity) {
    auto* ray = Place<RayBridge>(BridgeType::Ray, {0, 0, 0});
    Rider* r = MakeRider({0, 0, 0.3f}, 2);
    ray->OnTriggerCharacter(*r);
    StepUntil([&] { return !ray->mesh->enabled(); });  // well into the second leg
    ASSERT_TRUE(r->isBlockControl);
    // Ends the ride from outside. The checks that follow run without a step, so the racer must be
    // released, unparented and stopped within this very call.
    pw::Tweens::KillTweensOf(ray->transCar.Get());
    EXPECT_FALSE(r->isBlockControl);
    EXPECT_EQ(r->transform()->parent(), nullptr);
    EXPECT_NEAR(body->velocity().Magnitude(), 0.0f, 1e-4f);
    EXPECT_FALSE(body->isKinematic());
    world.Step();
    EXPECT_FALSE(ray->transCar) << "the car object is gone";
}

TEST_F(RideTest, OnlyABallBiggerThan4SitsRaisedInTheCar) {
    // The size 4 is the limit itself and must not be raised, as the comparison is strict. Only 5
    // gets the shift.
    for (float ball : {5.0f, 4.0f}) {
        SCOPED_TRACE(ball);
        // Ten units of x per unit of ball keep the two rides apart, at 50 and 40.
        auto* ray = Place<RayBridge>(BridgeType::Ray, {ball * 10, 0, 0});
        Rider* r = MakeRider({ball * 10, 0, 0.3f}, ball);
        const Vec3 before = r->snowModel->position() - r->transform()->position();
        ray->OnTriggerCharacter(*r);
        StepUntil([&] { return r->transform()->parent() == ray->transPlayer.Get(); });
        // Subtracting the offset from before the ride leaves only what the ride added, whatever
        // the model's own place on the rider is.
        const Vec3 shift = r->snowModel->position() - r->transform()->position() - before;
        const Vec3 expected = ball > RayBridge::kBigBall ? RayBridge::kBigBallShift : Vec3{};
        EXPECT_NEAR((shift - expected).Magnitude(), 0.0f, 1e-3f);
        // Removes the seated rider before the next round builds another and points body and
        // animator at it.
        pw::Object::DestroyImmediate(r->gameObject());
    }
}

}  // namespace
