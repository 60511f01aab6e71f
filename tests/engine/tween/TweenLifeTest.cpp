// The life of tweens: killing by target, destroyed targets, callbacks that create and kill
// tweens or destroy targets, and handles that outlive their tween.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

struct TweenLife : ::testing::Test {
    pwtest::TestWorld w;
    GameObject* go = w.Create("target");
    Transform* t = go->transform();
    std::vector<std::string> events;

    TweenHandle Logged(Transform* target, const std::string& name, float duration = 1.0f) {
        return Tweens::Move(target, {5, 0, 0}, duration)
            .OnComplete([this, name] { events.push_back(name + ":complete"); })
            .OnKill([this, name] { events.push_back(name + ":kill"); });
    }
};

// A component whose value tween counts every write it receives.
struct Gauge : Component {
    float value = 0;
};

}  // namespace

TEST_F(TweenLife, NaturalEndRunsCompleteThenKillInTheSameFrame) {
    Logged(t, "a", 0.5f).OnUpdate([this] { events.push_back("update"); });
    w.Step(30);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[events.size() - 3], "update");
    EXPECT_EQ(events[events.size() - 2], "a:complete");
    EXPECT_EQ(events.back(), "a:kill");
}

TEST_F(TweenLife, KillTweensOfRunsEndOfLifeButNotCompletionAndSparesOthers) {
    Transform* other = w.Create("other")->transform();
    Logged(t, "a");
    Logged(t, "b").SetDelay(2.0f);  // still waiting: killed all the same
    Logged(other, "c");
    w.Step(30);
    const Vec3 stopped = t->position();
    EXPECT_EQ(Tweens::KillTweensOf(t), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"a:kill", "b:kill"}));
    w.Step(60);
    EXPECT_EQ(t->position(), stopped);
    EXPECT_EQ(other->position(), Vec3(5, 0, 0));
    EXPECT_EQ(events.back(), "c:kill");
    EXPECT_EQ(Tweens::KillTweensOf(t), 0);
}

TEST_F(TweenLife, KillWithCompleteLandsOnTheEndAndRunsBothCallbacks) {
    TweenHandle h = Logged(t, "a");
    w.Step(10);
    h.Kill(true);
    EXPECT_EQ(t->position(), Vec3(5, 0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"a:complete", "a:kill"}));
    h.Kill();  // gone: nothing more runs
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenLife, DestroyedTargetsTweensDieWithoutTouchingIt) {
    Gauge* gauge = w.Create("gauge")->AddComponent<Gauge>();
    Ref<Gauge> watch = gauge;
    int writes = 0, writesAfterDeath = 0;
    TweenHandle value = Tweens::To(gauge, [watch] { return watch ? watch->value : 0.0f; },
                                   [watch, &writes, &writesAfterDeath](float v) {
                                       ++writes;
                                       if (!watch) ++writesAfterDeath;
                                       else watch->value = v;
                                   },
                                   1.0f, 1.0f)
                            .OnComplete([this] { events.push_back("value:complete"); })
                            .OnKill([this] { events.push_back("value:kill"); });
    TweenHandle move = Logged(t, "move");
    w.Step(10);
    Object::Destroy(gauge->gameObject());  // takes effect at the end of the next frame
    Object::Destroy(go);
    w.Step(1);
    const int writesBefore = writes;
    w.Step(120);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(writesAfterDeath, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenLife, TargetDestroyedInsideAnotherTweensCallbackIsNotWrittenAfterwards) {
    Gauge* gauge = w.Create("gauge")->AddComponent<Gauge>();
    Ref<Gauge> watch = gauge;
    int writesAfterDeath = 0;
    // The first tween destroys the gauge at once; the second, later in the same pass, must
    // notice before it writes.
    Tweens::To(nullptr, [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).OnUpdate([watch] {
        if (watch) Object::DestroyImmediate(watch->gameObject());
    });
    Tweens::To(gauge, [] { return 0.0f; }, [watch, &writesAfterDeath](float) {
        if (!watch) ++writesAfterDeath;
    }, 1.0f, 1.0f);
    w.Step(5);
    EXPECT_FALSE(watch);
    EXPECT_EQ(writesAfterDeath, 0);
}

TEST_F(TweenLife, CallbacksMayCreateAndKillTweensSafely) {
    Transform* other = w.Create("other")->transform();
    TweenHandle later = Logged(other, "later", 5.0f);
    int chained = 0;
    // Completion kills a running tween later in the list, and starts a chain of new tweens
    // that each start the next one (the pool grows during the pass).
    std::function<void()> next = [&] {
        if (++chained < 100) Tweens::Move(t, {0, float(chained), 0}, 0.0f).OnComplete(next);
    };
    Tweens::Move(t, {1, 0, 0}, 0.25f).OnComplete([&] {
        later.Kill();
        next();
    });
    // A tween killing itself from its own update ends once, without completing.
    TweenHandle self;
    self = Logged(w.Create("self")->transform(), "self").OnUpdate([&] { self.Kill(); });
    w.Step(120);
    EXPECT_EQ(chained, 100);
    EXPECT_EQ(t->position().y, 99.0f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "later:kill"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "later:complete"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "self:kill"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "self:complete"), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenLife, AnOldHandleNeverReachesTheTweenThatReusesItsSlot) {
    TweenHandle old = Logged(t, "old", 0.1f);
    w.Step(10);
    ASSERT_FALSE(old.IsActive());
    TweenHandle fresh = Logged(t, "fresh");  // takes the recycled slot
    old.Kill();
    old.SetEase(EaseType::InBounce).SetLoops(-1);
    EXPECT_TRUE(fresh.IsActive());
    w.Step(60);
    EXPECT_EQ(events.back(), "fresh:kill");
    EXPECT_EQ(t->position(), Vec3(5, 0, 0));
}

TEST_F(TweenLife, MissingTargetsMakeTheCallDoNothing) {
    TweenHandle h = Tweens::Move(nullptr, {1, 1, 1}, 1.0f).OnComplete([this] { events.push_back("x"); });
    EXPECT_FALSE(h.IsActive());
    w.Step(70);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Tweens::KillTweensOf(nullptr), 0);
}
