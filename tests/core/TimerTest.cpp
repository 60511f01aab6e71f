// The delayed call and the wait cache.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/Timer.h"
#include "core/Yielders.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

namespace {

struct Owner : pw::Component {};

// Both calls are due at 2.0 s. The racer's sequences are stopped at 1.0 s, so at 2.5 s only the
// controller's call has run: a scheduled call is a sequence of its owner.
TEST(Timer, ACallDiesWithItsOwnersSequencesButNotWithAnothers) {
    pwtest::TestWorld w;
    Owner* racer = w.Create("racer")->AddComponent<Owner>();
    Owner* controller = w.Create("controller")->AddComponent<Owner>();
    int racerCalls = 0, controllerCalls = 0;
    Timer::Schedule(racer, 2.0f, [&] { ++racerCalls; });
    Timer::Schedule(controller, 2.0f, [&] { ++controllerCalls; });
    w.StepSeconds(1.0);
    racer->StopAllCoroutines();
    w.StepSeconds(1.5);
    EXPECT_EQ(racerCalls, 0);
    EXPECT_EQ(controllerCalls, 1);
    w.StepSeconds(3.0);
    EXPECT_EQ(controllerCalls, 1);  // once only
}

TEST(Timer, DeactivatingTheOwnerCancelsTheCall) {
    pwtest::TestWorld w;
    Owner* racer = w.Create("racer")->AddComponent<Owner>();
    bool ran = false;
    Timer::Schedule(racer, 0.5f, [&] { ran = true; });
    racer->gameObject()->SetActive(false);
    w.StepSeconds(1.0);
    // Waking the owner again does not bring the call back. It has to be scheduled anew.
    racer->gameObject()->SetActive(true);
    w.StepSeconds(1.0);
    EXPECT_FALSE(ran);
}

TEST(Timer, TheDelayIsGameTimeSoASlowTimeScaleStretchesIt) {
    pwtest::TestWorld w;
    Owner* owner = w.Create("o")->AddComponent<Owner>();
    pw::Time::SetTimeScale(0.3f);
    // A negative time means that the call has not run yet.
    double ranAt = -1;
    Timer::Schedule(owner, 1.0f, [&] { ranAt = w.runtime().realtimeSinceStartup(); });
    w.StepSeconds(3.2);
    EXPECT_LT(ranAt, 0);
    w.StepSeconds(0.3);
    // One second of game time at scale 0.3 takes 1 / 0.3 = 3.33 real seconds, which lies between
    // the two checks at 3.2 and 3.5. The tolerance leaves room for the frame in which it runs.
    EXPECT_NEAR(ranAt, 1.0 / 0.3, 0.05);
}

TEST(Timer, WithoutAnOwnerNothingIsScheduled) {
    pwtest::TestWorld w;
    // With no owner there is nothing to run the sequence on, so an invalid handle comes back and a
    // message is logged.
    EXPECT_FALSE(Timer::Schedule(nullptr, 0.1f, [] {}).IsValid());
    EXPECT_TRUE(w.log.Contains("[timer]"));
}

TEST(Timer, TheTaskLivesInTheSequenceMoveOnlyOrEmpty) {
    pwtest::TestWorld w;
    Owner* owner = w.Create("o")->AddComponent<Owner>();
    auto token = std::make_unique<int>(7);
    int got = 0;
    // Capturing a unique_ptr makes the lambda move-only, so it could not be stored in a
    // std::function. The task must be moved into the sequence and live there until it runs.
    Timer::Schedule(owner, 0.1f, [&got, t = std::move(token)] { got = *t; });
    Timer::Schedule(owner, 0.1f, std::function<void()>{});  // an empty call does nothing
    w.StepSeconds(0.2);
    EXPECT_EQ(got, 7);
}

TEST(Yielders, TheSameDurationGivesTheSameWaitObject) {
    pw::WaitForSeconds& a = Yielders::Get(0.5f);
    EXPECT_EQ(&a, &Yielders::Get(0.5f));
    EXPECT_NE(&a, &Yielders::Get(0.25f));
    EXPECT_FLOAT_EQ(a.seconds, 0.5f);
    EXPECT_EQ(&Yielders::FixedUpdate(), &Yielders::FixedUpdate());
}

// The counter is held by reference across the waits, so it must outlive the sequence.
pw::Sequence WaitTwice(int& step) {
    co_await Yielders::Get(0.5f);
    ++step;
    co_await Yielders::Get(0.5f);
    ++step;
    co_await Yielders::FixedUpdate();
    ++step;
    co_await Yielders::EndOfFrame();
    ++step;
}

TEST(Yielders, ACachedWaitCanBeAwaitedAgainAndAgain) {
    pwtest::TestWorld w;
    Owner* owner = w.Create("o")->AddComponent<Owner>();
    int step = 0;
    owner->StartCoroutine(WaitTwice(step));
    w.StepSeconds(0.6);
    EXPECT_EQ(step, 1);
    // At 1.2 s the second half second is over as well, and the two frame waits finish within the
    // time left, so the count goes from 1 to 4. Both halves await the same cached object, which
    // must therefore time each await afresh.
    w.StepSeconds(0.6);
    EXPECT_EQ(step, 4);
}

}  // namespace
