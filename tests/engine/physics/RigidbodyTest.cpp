// Bodies fall, land and rest; impulses, kinematic switches and frozen rotation behave; bad
// sizes and masses are clamped with a warning.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace pw;
using pwtest::ContactRecorder;

namespace {

// Steps a small physics world and checks how bodies behave in it. One fixture drops a ball onto a
// wide floor, the other pushes a weightless crate, and the remaining tests build their own worlds
// for compound bodies, bad input, the layer matrix and gravity. A test sets something up, advances
// the world with Step or StepSeconds, then reads the transform, the velocity, the recorded hooks
// or the log. Expected values come from simple motion formulas, with tolerances wide enough for
// stepwise integration.
struct RigidbodyLanding : ::testing::Test {
    // Must stay first: members are initialised in order, and the objects below are made in this
    // world.
    pwtest::TestWorld w;
    // The floor's top is at y = 0.5; a resting ball's centre sits at 1.0.
    GameObject* floor = pwtest::MakeBox(w, "floor", {0, 0, 0}, {10, 1, 10});
    ContactRecorder* floorHooks = floor->AddComponent<ContactRecorder>();
    // The centre starts at 3 and rests at 1, so the ball falls 2 units in about 0.64 s and lands
    // at roughly 6.3 units per second.
    GameObject* ball = pwtest::MakeBall(w, "ball", {0, 3, 0}, 0.5f, true);
    ContactRecorder* ballHooks = ball->AddComponent<ContactRecorder>();
    Rigidbody* body = ball->GetComponent<Rigidbody>();
};

TEST_F(RigidbodyLanding, FallsAndComesToRestOnTheBox) {
    // Still in free fall here: 9.81 * 0.3 gives about 2.9 units per second downward.
    w.StepSeconds(0.3);
    EXPECT_LT(body->velocity().y, -2.0f);
    w.StepSeconds(3);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.03f);
    EXPECT_NEAR(body->velocity().Magnitude(), 0.0f, 0.05f);
}

TEST_F(RigidbodyLanding, CollisionEnterFiresOnceOnLanding) {
    w.StepSeconds(3);
    // Comparing the whole list proves both the other object's name and that the hook ran once,
    // even though contact lasts for the rest of the 3 s.
    EXPECT_EQ(ballHooks->collisions, std::vector<std::string>{"floor"});
    EXPECT_EQ(floorHooks->collisions, std::vector<std::string>{"ball"});
    // The normal points towards the object that receives the hook, and the relative velocity is
    // its own minus the other's, hence the opposite signs on ball and floor.
    EXPECT_NEAR(ballHooks->lastCollision.normal.y, 1.0f, 0.05f);
    EXPECT_LT(ballHooks->lastCollision.relativeVelocity.y, -4.0f);  // fell about 1.5 units
    EXPECT_GT(floorHooks->lastCollision.relativeVelocity.y, 4.0f);
    // A solid contact must not reach the trigger hooks as well.
    EXPECT_TRUE(ballHooks->enters.empty());
}

TEST_F(RigidbodyLanding, KinematicSwitchStopsGravityAndBack) {
    w.StepSeconds(0.2);
    // The ball is moving at about 2 units per second by now, and the switch has to drop that speed
    // as well as stop gravity.
    body->SetKinematic(true);
    float y = ball->transform()->position().y;
    w.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, y);
    EXPECT_EQ(body->velocity(), Vec3{});
    body->SetKinematic(false);
    // From rest, 0.2 s of falling covers about 0.2 units, twice what the check asks for.
    w.StepSeconds(0.2);
    EXPECT_LT(ball->transform()->position().y, y - 0.1f);
}

TEST_F(RigidbodyLanding, MovingTheTransformTeleportsTheBody) {
    w.StepSeconds(3);
    // The ball has settled by now, so the move must also set it falling again. x = 2 is still
    // above the floor, which reaches 5 either side.
    ball->transform()->SetPosition({2, 6, 0});
    w.Step();
    EXPECT_NEAR(ball->transform()->position().x, 2.0f, 1e-3f);
    EXPECT_GT(ball->transform()->position().y, 5.9f);
    w.StepSeconds(3);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.03f);
}

struct RigidbodyFloating : ::testing::Test {
    pwtest::TestWorld w;
    GameObject* crate = pwtest::MakeBox(w, "crate", {0, 0, 0}, {1, 1, 1});
    Rigidbody* body = crate->AddComponent<Rigidbody>();
    // With no gravity, velocity changes only through what a test does. Mass 2 tells modes that
    // divide by mass from those that don't.
    void SetUp() override {
        body->SetUseGravity(false);
        body->SetMass(2);
    }
};

TEST_F(RigidbodyFloating, ForceModesChangeVelocityAsDocumented) {
    // Impulse and VelocityChange show in the velocity at once, without a step, while Force needs a
    // step to act.
    body->AddForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-5f);  // impulse / mass
    body->AddForce({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->velocity().y, 3.0f, 1e-5f);
    body->SetVelocity({});
    body->AddForce({0, 0, 10}, ForceMode::Force);  // for one 0.02 s step: dv = F / m * dt
    w.Step(1, 0.02);
    EXPECT_NEAR(body->velocity().z, 0.1f, 1e-4f);
    // Had the force stayed on, this second step would bring the velocity to 0.2.
    w.Step(1, 0.02);
    EXPECT_NEAR(body->velocity().z, 0.1f, 1e-4f);  // forces last one step
}

TEST_F(RigidbodyFloating, ImpulseThrowsTheBodyAlong) {
    body->AddForce({4, 0, 0}, ForceMode::Impulse);
    w.StepSeconds(1.0);
    EXPECT_NEAR(crate->transform()->position().x, 2.0f, 0.05f);
}

TEST_F(RigidbodyFloating, FreezeRotationKeepsTheRotation) {
    // A start other than identity shows that the rotation is held, not reset.
    Quat start = EulerToQuat({0, 30, 0});
    crate->transform()->SetRotation(start);
    body->SetFreezeRotation(true);
    body->SetAngularVelocity({0, 5, 0});
    body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    w.StepSeconds(0.5);
    EXPECT_LT(QuatAngle(crate->transform()->rotation(), start), 1e-3f);
    body->SetFreezeRotation(false);
    body->SetAngularVelocity({0, 5, 0});
    // 5 rad/s for 0.5 s is about 143 degrees, far past the limit of 10.
    w.StepSeconds(0.5);
    EXPECT_GT(QuatAngle(crate->transform()->rotation(), start), 10.0f);
}

TEST_F(RigidbodyFloating, ConstraintsFreezeSingleAxes) {
    body->SetConstraints(Rigidbody::FreezePositionY);
    // Both axes get the same speed, so without the constraint y would reach about 0.5 just as x
    // does.
    body->SetVelocity({1, 1, 0});
    w.StepSeconds(0.5);
    EXPECT_NEAR(crate->transform()->position().y, 0.0f, 1e-4f);
    EXPECT_GT(crate->transform()->position().x, 0.4f);
}

TEST(RigidbodyCompound, ChildCollidersMoveWithTheBodyAndLand) {
    pwtest::TestWorld w;
    pwtest::MakeBox(w, "floor", {0, 0, 0}, {10, 1, 10});
    GameObject* cart = w.Create("cart");
    cart->transform()->SetPosition({0, 3, 0});
    // Frozen rotation keeps the cart level, so both wheels touch down at the same height.
    cart->AddComponent<Rigidbody>()->SetFreezeRotation(true);
    for (float x : {-1.0f, 1.0f}) {
        GameObject* wheel = pwtest::MakeBall(w, "wheel", {0, 0, 0}, 0.5f);
        wheel->transform()->SetParent(cart->transform(), false);
        // The wheels' lowest points lie 1 unit below the cart (0.5 offset plus 0.5 radius), so
        // over a floor top of 0.5 the cart rests at 1.5.
        wheel->transform()->SetLocalPosition({x, -0.5f, 0});
    }
    w.StepSeconds(3);
    EXPECT_NEAR(cart->transform()->position().y, 1.5f, 0.03f);
}

TEST(PhysicsBadInput, BadSizesAndMassesAreClampedWithAWarning) {
    pwtest::TestWorld w;
    GameObject* go = w.Create("odd");
    auto* box = go->AddComponent<BoxCollider>(Vec3{0, -1, 2});
    EXPECT_GT(box->size().x, 0.0f);
    EXPECT_GT(box->size().y, 0.0f);
    EXPECT_EQ(box->size().z, 2.0f);
    auto* sphere = w.Create("odd sphere")->AddComponent<SphereCollider>(-3.0f);
    EXPECT_GT(sphere->radius(), 0.0f);
    auto* capsule = w.Create("odd capsule")->AddComponent<CapsuleCollider>(0.0f, -1.0f);
    EXPECT_GT(capsule->height(), 0.0f);
    auto* body = w.Create("odd body")->AddComponent<Rigidbody>();
    body->SetMass(0);
    EXPECT_GT(body->mass(), 0.0f);
    // Six bad values were given: two box sides, one sphere radius, two capsule measures and one
    // mass.
    EXPECT_GE(w.log.Count("must be positive"), 6);
    go->transform()->SetLocalScale({0, 0, 0});  // a zero scale must not break the world
    w.StepSeconds(0.5);
}

TEST(PhysicsBadInput, LayerMatrixRejectsLayersOutsideTheRange) {
    pwtest::TestWorld w;
    Physics::IgnoreLayerCollision(3, 40);
    EXPECT_TRUE(w.log.Contains("layers are 0..31"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    Physics::IgnoreLayerCollision(3, 4);
    // Set as (3, 4) and read as (4, 3): the matrix is symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
}

TEST(PhysicsGravity, GravityIsSettableAndDefaultsToEarth) {
    pwtest::TestWorld w;
    EXPECT_EQ(Physics::gravity(), (Vec3{0, -9.81f, 0}));
    GameObject* ball = pwtest::MakeBall(w, "ball", {0, 0, 0}, 0.5f, true);
    // Set after the ball exists, so the change must reach bodies already in the world. Default
    // gravity would drop it about 1.2 units in this time.
    Physics::SetGravity({0, 0, 0});
    w.StepSeconds(0.5);
    EXPECT_NEAR(ball->transform()->position().y, 0.0f, 1e-5f);
}

}  // namespace
