// Trigger enter and exit fire once per overlap, whatever moves the objects, and survive
// objects being switched off, deactivated or destroyed inside the hooks.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

using namespace pw;
using pwtest::ContactRecorder;

namespace {

// Sets its transform every frame, as steering code or a tween does.
struct Slider : Component {
    // Both ends are world positions, since Update writes them through SetPosition.
    Vec3 from, to;
    float duration = 2;
    float t = 0;
    // Works out the position from the total elapsed time instead of adding to the last one.
    // Halfway through the duration it is at the midpoint, and once the time is up the clamp holds
    // it at the end point.
    void Update() override {
        t += Time::deltaTime();
        transform()->SetPosition(Vec3::Lerp(from, to, std::min(t / duration, 1.0f)));
    }
};

// Three ways an object can come to move: its own transform is written, only its parent's is, or
// the simulation moves it.
enum class Mover { CodeEachFrame, ParentMovedLikeATween, FallingBody };

class TriggerMovers : public ::testing::TestWithParam<Mover> {};

// The zone spans -1 to 1 on each axis and each mover has radius 0.5, so overlap lasts while the
// mover's centre is within 1.5 of the middle along its path.
TEST_P(TriggerMovers, EnterAndExitFireOnceEach) {
    pwtest::TestWorld w;
    GameObject* zone = pwtest::MakeBox(w, "zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneHooks = zone->AddComponent<ContactRecorder>();
    GameObject* mover = nullptr;
    switch (GetParam()) {
        // 10 units in 2 s is 5 units per second, so the ball enters at about 0.7 s and leaves at
        // about 1.3 s.
        case Mover::CodeEachFrame: {
            mover = pwtest::MakeBall(w, "mover", {-5, 0, 0}, 0.5f);
            auto* s = mover->AddComponent<Slider>();
            s->from = {-5, 0, 0};
            s->to = {5, 0, 0};
            break;
        }
        // Only the rig's transform is written while time runs. The ball's local position stays
        // zero, so the overlap must be found from its world position.
        case Mover::ParentMovedLikeATween: {
            GameObject* rig = w.Create("rig");
            auto* s = rig->AddComponent<Slider>();
            s->from = {0, 0, -6};
            s->to = {0, 0, 6};
            mover = pwtest::MakeBall(w, "mover", {0, 0, -6}, 0.5f);
            mover->transform()->SetParent(rig->transform(), false);
            mover->transform()->SetLocalPosition({});
            break;
        }
        // A trigger doesn't hold the body up: falling from 4, it enters at about 0.7 s and is out
        // below at about 1.1 s.
        case Mover::FallingBody:
            mover = pwtest::MakeBall(w, "mover", {0, 4, 0}, 0.5f, true);
            break;
    }
    auto* moverHooks = mover->AddComponent<ContactRecorder>();
    // Long enough for each of the movers to pass right through and out the other side.
    w.StepSeconds(3);
    EXPECT_EQ(zoneHooks->enters, std::vector<std::string>{"mover"});
    EXPECT_EQ(zoneHooks->exits, std::vector<std::string>{"mover"});
    EXPECT_EQ(moverHooks->enters, std::vector<std::string>{"zone"});
    EXPECT_EQ(moverHooks->exits, std::vector<std::string>{"zone"});
}

// A new Mover value is tested only once it is listed here.
INSTANTIATE_TEST_SUITE_P(Physics, TriggerMovers,
                         ::testing::Values(Mover::CodeEachFrame, Mover::ParentMovedLikeATween, Mover::FallingBody));

// The guest starts wholly inside the zone and neither object has a Rigidbody, so a test begins
// with an overlap that no movement caused.
struct TriggerFixture : ::testing::Test {
    pwtest::TestWorld w;
    GameObject* zone = pwtest::MakeBox(w, "zone", {0, 0, 0}, {2, 2, 2}, true);
    ContactRecorder* zoneHooks = zone->AddComponent<ContactRecorder>();
    GameObject* guest = pwtest::MakeBall(w, "guest", {0, 0, 0}, 0.5f);
    ContactRecorder* guestHooks = guest->AddComponent<ContactRecorder>();
};

TEST_F(TriggerFixture, StaticObjectsStartingInsideEnterOnceAndStayQuiet) {
    // The overlap lasts for many steps, yet it may report only one enter per side and no exit.
    w.StepSeconds(1);
    EXPECT_EQ(zoneHooks->enters.size(), 1u);
    EXPECT_EQ(guestHooks->enters.size(), 1u);
    EXPECT_TRUE(zoneHooks->exits.empty());
}

TEST_F(TriggerFixture, DeactivationEndsTheOverlapSilentlyAndReentryFiresEnterAgain) {
    w.Step(3);
    guest->SetActive(false);
    w.Step(3);
    // Deactivating the guest ends the overlap without an exit, unlike switching off a collider,
    // which reports one to both sides.
    EXPECT_TRUE(zoneHooks->exits.empty());
    guest->SetActive(true);
    w.Step(3);
    // One enter from the start and one after reactivation, which shows that the old overlap was
    // forgotten.
    EXPECT_EQ(zoneHooks->enters.size(), 2u);
    EXPECT_EQ(guestHooks->enters.size(), 2u);
}

TEST_F(TriggerFixture, SwitchingTheColliderOffFiresExitOnBothSides) {
    w.Step(3);
    // Only the collider goes off. Both objects stay active, so both can still receive the exit.
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    w.Step(3);
    EXPECT_EQ(zoneHooks->exits, std::vector<std::string>{"guest"});
    EXPECT_EQ(guestHooks->exits, std::vector<std::string>{"zone"});
    zone->GetComponent<BoxCollider>()->SetEnabled(true);
    w.Step(3);
    EXPECT_EQ(zoneHooks->enters.size(), 2u);
}

TEST_F(TriggerFixture, IgnoredLayerPairsNeverTrigger) {
    // Layers and the ignore rule are set before the first step, so no overlap is reported before
    // they apply.
    zone->SetLayer(8);
    guest->SetLayer(9);
    w.runtime().physics().IgnoreLayerCollision(8, 9);
    w.Step(3);
    EXPECT_TRUE(zoneHooks->enters.empty());
    // Lifted with the layers swapped, since the pair has no order. The objects still overlap, so
    // the enter comes now without either having moved.
    w.runtime().physics().IgnoreLayerCollision(9, 8, false);
    w.Step(3);
    EXPECT_EQ(zoneHooks->enters.size(), 1u);
}

TEST_F(TriggerFixture, DisabledComponentsGetNoHooks) {
    zoneHooks->SetEnabled(false);
    w.Step(3);
    EXPECT_TRUE(zoneHooks->enters.empty());
    // Disabling one side's component silences that side only.
    EXPECT_EQ(guestHooks->enters.size(), 1u);
}

// Destroys whatever enters at once, as a pick-up does.
struct Eater : Component {
    // Points at the test's own counter, which has to outlive the component.
    int* eaten;
    explicit Eater(int* e) : eaten(e) {}
    // The other object is gone as soon as DestroyImmediate returns, so nothing may touch it after
    // that.
    void OnTriggerEnter(Collider& other) override {
        ++*eaten;
        Object::DestroyImmediate(other.gameObject());
    }
};

struct Counter : Component {
    int* hooks;
    explicit Counter(int* h) : hooks(h) {}
    void OnTriggerEnter(Collider&) override { ++*hooks; }
};

TEST(TriggerDestroy, DestroyImmediateInsideAHookSkipsTheRestOfItsEvents) {
    pwtest::TestWorld w;
    int eaten = 0, victimHooks = 0;
    // Two triggers overlap the victim in the same step; the first to run destroys it.
    for (float x : {-0.8f, 0.8f}) {
        GameObject* mouth = pwtest::MakeBox(w, "mouth", {x, 0, 0}, {1, 1, 1}, true);
        mouth->AddComponent<Eater>(&eaten);
    }
    GameObject* victim = pwtest::MakeBall(w, "victim", {0, 0, 0}, 0.5f, true);
    victim->GetComponent<Rigidbody>()->SetUseGravity(false);
    victim->AddComponent<Counter>(&victimHooks);
    // The handle turns false once the object is destroyed, whereas the plain pointer would dangle.
    Ref<GameObject> handle = victim;
    size_t before = w.runtime().physics().colliderCount();
    w.Step(3);
    EXPECT_FALSE(handle);
    // The second mouth's enter was also due in that step, but its victim no longer exists, so it
    // must be dropped.
    EXPECT_EQ(eaten, 1);
    // The victim's own hook may run before it is eaten or not at all, depending on the order of
    // events.
    EXPECT_LE(victimHooks, 1);
    EXPECT_EQ(w.runtime().physics().colliderCount(), before - 1);
    // Steps on, so that a leftover overlap with the destroyed collider would show itself.
    w.Step(3);
}

TEST(TriggerDestroy, RigidbodyChildTriggerReportsItsOwnObject) {
    pwtest::TestWorld w;
    GameObject* zone = pwtest::MakeBox(w, "zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneHooks = zone->AddComponent<ContactRecorder>();
    GameObject* racer = w.Create("racer");
    racer->transform()->SetPosition({0, 0, -5});
    racer->AddComponent<Rigidbody>()->SetUseGravity(false);
    racer->AddComponent<SphereCollider>(0.3f)->SetTrigger(true);
    GameObject* ball = pwtest::MakeBall(w, "ball", {0, 0, 0}, 0.3f);
    ball->transform()->SetParent(racer->transform(), false);
    // The ball rides 1 unit ahead under the racer's Rigidbody, with a trigger collider of its own.
    ball->transform()->SetLocalPosition({0, 0, 1});
    ball->GetComponent<SphereCollider>()->SetTrigger(true);
    auto* ballHooks = ball->AddComponent<ContactRecorder>();
    auto* racerHooks = racer->AddComponent<ContactRecorder>();
    racer->GetComponent<Rigidbody>()->SetVelocity({0, 0, 4});
    // At 4 units per second the racer gets from -5 to -1.8 and its trigger ends at -1.5, short of
    // the zone's face at -1, while the ball is at -0.8.
    w.StepSeconds(0.8);
    // The ball (1 unit ahead) is inside the zone, the racer's own trigger not yet.
    EXPECT_EQ(zoneHooks->enters, std::vector<std::string>{"ball"});
    EXPECT_EQ(ballHooks->enters, std::vector<std::string>{"zone"});
    EXPECT_TRUE(racerHooks->enters.empty());
}

}  // namespace
