// The object pool: reuse of returned copies, naming, dead copies, foreign objects.
#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "support/TestWorld.h"

namespace {

// Counts how often a copy wakes, which tells a reused copy from a new one and shows whether a
// waiting copy has already run.
struct Counter : pw::Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        // The pool is static and outlives each test. It is emptied before and after, so that
        // numbering starts at 1 and no entry points into a world that is gone.
        ObjectPool::Clear();
        ball.name = "Ball";
        // Runs once for each new copy and not on reuse. The number in names such as "Ball (1)" is
        // added by the pool.
        ball.build = [](pw::Runtime& rt) {
            pw::GameObject* go = rt.CreateObject("Ball");
            go->AddComponent<Counter>();
            return go;
        };
    }
    ~ObjectPoolTest() override { ObjectPool::Clear(); }
    pw::GameObject* Spawn(pw::Vec3 at = {}) { return ObjectPool::Spawn(ball, at, pw::Quat{1, 0, 0, 0}); }

    pwtest::TestWorld w;
    pw::Template ball;
};

TEST_F(ObjectPoolTest, ReturnedCopyComesBackActiveAtTheNewPlace) {
    pw::GameObject* a = Spawn();
    pw::GameObject* b = Spawn();
    pw::GameObject* c = Spawn();
    EXPECT_EQ(a->name, "Ball (1)");
    EXPECT_EQ(b->name, "Ball (2)");
    EXPECT_EQ(c->name, "Ball (3)");
    ObjectPool::Return(b);
    EXPECT_FALSE(b->activeSelf());
    pw::Quat turn = pw::EulerToQuat({0, 90, 0});
    pw::GameObject* again = ObjectPool::Spawn(ball, {1, 2, 3}, turn);
    EXPECT_EQ(again, b);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_FLOAT_EQ(again->transform()->position().z, 3);
    EXPECT_NEAR(again->transform()->eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(again->GetComponent<Counter>()->enables, 2);  // pooled objects rely on OnEnable
    // The reuse above took no number, so the next new copy is the fourth.
    EXPECT_EQ(Spawn()->name, "Ball (4)");
}

TEST_F(ObjectPoolTest, CopiesDestroyedWhileInThePoolAreSkipped) {
    pw::GameObject* a = Spawn();
    pw::GameObject* b = Spawn();
    ObjectPool::Return(a);
    ObjectPool::Return(b);
    // The copy returned last is handed out first, so b would be next. It is passed over as soon as
    // Destroy is called, although the object itself stays until the end of the frame.
    pw::Object::Destroy(b);  // e.g. its scene was unloaded
    EXPECT_EQ(Spawn(), a);
    pw::GameObject* fresh = Spawn();
    EXPECT_NE(fresh, b);
    EXPECT_EQ(fresh->name, "Ball (3)");
    // Here a is destroyed while in use, not while waiting. The numbering goes on regardless.
    pw::Object::DestroyImmediate(a);
    w.Step();
    EXPECT_EQ(Spawn()->name, "Ball (4)");
}

// A second entry for the same object would hand one copy to two users, so the second Spawn must
// give a different object.
TEST_F(ObjectPoolTest, ReturningTwiceKeepsOneEntry) {
    pw::GameObject* a = Spawn();
    ObjectPool::Return(a);
    ObjectPool::Return(a);
    EXPECT_EQ(ObjectPool::InactiveCount("Ball"), 1u);
    EXPECT_EQ(Spawn(), a);
    EXPECT_NE(Spawn(), a);
}

TEST_F(ObjectPoolTest, PrewarmedCopiesWaitAsleepAndWakeOnTheirFirstSpawn) {
    ObjectPool::Prewarm(ball, 2);
    EXPECT_EQ(ObjectPool::InactiveCount("Ball"), 2u);
    pw::GameObject* spawned = Spawn({0, 1, 0});
    // Two copies were made in advance and the newest leaves first, hence number 2.
    EXPECT_EQ(spawned->name, "Ball (2)") << "a waiting copy, not a new one";
    EXPECT_EQ(spawned->GetComponent<Counter>()->enables, 1) << "nothing of it ran before the spawn";
    EXPECT_FLOAT_EQ(spawned->transform()->position().y, 1);
    EXPECT_EQ(ObjectPool::InactiveCount("Ball"), 1u);
}

TEST_F(ObjectPoolTest, ACopyGivenAReturnTimeGoesBackThenUnlessItWentBackBefore) {
    pw::GameObject* a = Spawn();
    ObjectPool::ReturnAfter(a, 1.0f);
    w.StepSeconds(0.9);
    EXPECT_TRUE(a->activeSelf());
    w.StepSeconds(0.2);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(ObjectPool::InactiveCount("Ball"), 1u);

    ASSERT_EQ(Spawn(), a);
    // A return time belongs to one spawn. This one would fall due 1.0 s from here, the early
    // return cancels it at 0.5 s, and 1.5 s after it was set the respawned copy is still active.
    ObjectPool::ReturnAfter(a, 1.0f);
    w.StepSeconds(0.5);
    ObjectPool::Return(a);  // back early: the time goes with it
    ASSERT_EQ(Spawn(), a);
    w.StepSeconds(1.0);
    EXPECT_TRUE(a->activeSelf()) << "the earlier return time no longer applies";
}

TEST_F(ObjectPoolTest, AForeignObjectIsDestroyedWithAMessage) {
    pw::Ref<pw::GameObject> stray = w.Create("Rock");
    // The object carries no record of a pool, so it is destroyed. That is deferred, which is why
    // the Ref is still set until the step.
    ObjectPool::Return(stray.Get());
    EXPECT_TRUE(w.log.Contains("Object 'Rock' wasn't spawned from a pool. Destroying it instead."));
    w.Step();
    EXPECT_FALSE(stray);
}

}  // namespace
