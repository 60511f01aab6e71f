// Timed sequences: every wait kind, and the ways a sequence ends without resuming.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

// Starts timed sequences on a bare component, steps the world frame by frame and checks when each
// one resumes or that it never does. StartCoroutine runs the body up to its first wait at once;
// from then on the runtime's frames carry it forward. The sequences report through references to
// the test's own variables, so they must not resume once those variables are gone. The handle from
// StartCoroutine can still be asked about after its sequence has ended.
struct Host : Component {};

Sequence Steps(std::vector<std::string>& out, float seconds) {
    out.push_back("begin");
    co_await WaitForSeconds{seconds};
    out.push_back("after-wait");
    co_await NextFrame{};
    out.push_back("next-frame");
}

TEST(Sequence, RunsToTheFirstWaitAtOnceThenResumesOnTime) {
    std::vector<std::string> out;
    pwtest::TestWorld w;
    Host* h = w.Create("h")->AddComponent<Host>();
    h->StartCoroutine(Steps(out, 0.5f));
    EXPECT_EQ(out, (std::vector<std::string>{"begin"}));
    w.Step(29);  // 0.483 s
    EXPECT_EQ(out.size(), 1u);
    w.Step(2);
    // At 60 frames a second the wait ends around frame 30 and this is frame 31, so the next-frame
    // entry may already be there. That is why the size is a lower bound and only the second entry
    // is compared.
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[1], "after-wait");
    w.Step(2);
    EXPECT_EQ(out.back(), "next-frame");
}

// Counts before it waits, so n is 1 as soon as the sequence starts and grows by one per frame: 4
// after three frames. The loop has no exit, so it ends only when something outside ends it.
Sequence Counter(int& n) {
    while (true) {
        ++n;
        co_await NextFrame{};
    }
}

enum class Ending { Stop, StopAll, Deactivate, Destroy, DestroyImmediate };

class SequenceEnding : public ::testing::TestWithParam<Ending> {};

// Runs once for each way of ending a sequence and then gives it five frames in which it must not
// count again. Destroy is the exception by one: it takes effect at the end of the next frame, so n
// goes from 4 to 5 before it stops.
TEST_P(SequenceEnding, EndsTheSequenceAndNeverResumesIt) {
    pwtest::TestWorld w;
    int n = 0;
    GameObject* go = w.Create("h");
    Host* h = go->AddComponent<Host>();
    Coroutine c = h->StartCoroutine(Counter(n));
    w.Step(3);
    EXPECT_EQ(n, 4);
    switch (GetParam()) {
        case Ending::Stop: h->StopCoroutine(c); break;
        case Ending::StopAll: h->StopAllCoroutines(); break;
        case Ending::Deactivate: go->SetActive(false); break;
        case Ending::Destroy: Object::Destroy(go); break;
        case Ending::DestroyImmediate: Object::DestroyImmediate(go); break;
    }
    int at = n;
    w.Step(5);
    if (GetParam() == Ending::Destroy) ++at;  // still alive for the rest of that frame
    EXPECT_EQ(n, at);
    EXPECT_FALSE(w.runtime().sequences().IsRunning(c));
    if (GetParam() == Ending::Deactivate) {
        // Activating the object again must not revive the sequence that deactivation ended.
        go->SetActive(true);
        w.Step(3);
        EXPECT_EQ(n, at);
    }
}

INSTANTIATE_TEST_SUITE_P(All, SequenceEnding,
                         ::testing::Values(Ending::Stop, Ending::StopAll, Ending::Deactivate, Ending::Destroy,
                                           Ending::DestroyImmediate));

// The component's own switch stops its hooks but not its sequences, so the count still goes from 1
// to 4.
TEST(Sequence, DisablingTheComponentKeepsItsSequencesRunning) {
    pwtest::TestWorld w;
    int n = 0;
    Host* h = w.Create("h")->AddComponent<Host>();
    h->StartCoroutine(Counter(n));
    h->SetEnabled(false);
    w.Step(3);
    EXPECT_EQ(n, 4);
}

// Writes down the real time at which the chosen wait ended, whichever clock that wait runs on.
Sequence Stamp(double& at, float seconds, bool real) {
    if (real) co_await WaitForSecondsRealtime{seconds};
    else co_await WaitForSeconds{seconds};
    at = Time::realtimeSinceStartup();
}

TEST(Sequence, TimeScaleStretchesGameTimeWaitsButNotRealTimeWaits) {
    pwtest::TestWorld w;
    w.runtime().SetTimeScale(0.3f);
    // Starting at -1 makes a wait that never ends fail its comparison below.
    double gameWait = -1, realWait = -1;
    Host* h = w.Create("h")->AddComponent<Host>();
    h->StartCoroutine(Stamp(gameWait, 1.0f, false));
    h->StartCoroutine(Stamp(realWait, 1.0f, true));
    w.StepSeconds(5);
    // At scale 0.3 one second of game time takes about 3.33 s of real time, well within the 5 s
    // stepped. The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(gameWait, 1.0 / 0.3, 0.05);
    EXPECT_NEAR(realWait, 1.0, 0.05);
}

Sequence UntilFlag(bool& flag, bool& done) {
    co_await WaitUntil{[&] { return flag; }};
    done = true;
}

TEST(Sequence, WaitUntilChecksEveryFrame) {
    pwtest::TestWorld w;
    bool flag = false, done = false;
    w.Create("h")->AddComponent<Host>()->StartCoroutine(UntilFlag(flag, done));
    w.Step(3);
    EXPECT_FALSE(done);
    flag = true;
    // The flag changed between frames, so a single frame is enough for the condition to be seen
    // true.
    w.Step();
    EXPECT_TRUE(done);
}

Sequence Child(std::vector<std::string>& out) {
    out.push_back("child");
    co_await NextFrame{};
    co_await NextFrame{};
    out.push_back("child-done");
}

// Awaiting starts the child straight away, so its first entry does not cost a frame. The parent
// resumes in the same frame in which the child ends, which is why both entries appear after the
// second step.
Sequence Parent(std::vector<std::string>& out) {
    co_await Child(out);
    out.push_back("parent-after");
}

TEST(Sequence, AwaitingAnotherSequenceResumesWhenItEnds) {
    std::vector<std::string> out;
    pwtest::TestWorld w;
    w.Create("h")->AddComponent<Host>()->StartCoroutine(Parent(out));
    w.Step(1);
    EXPECT_EQ(out, (std::vector<std::string>{"child"}));
    w.Step(1);
    EXPECT_EQ(out, (std::vector<std::string>{"child", "child-done", "parent-after"}));
}

Sequence FixedWaiter(std::vector<uint64_t>& steps) {
    for (int i = 0; i < 3; ++i) {
        co_await WaitForFixedUpdate{};
        // The counter already includes the step just finished, so the first value is 1. Two waits
        // ending in one step would record the same number twice.
        steps.push_back(Runtime::Current()->physicsStepCount());
    }
}

TEST(Sequence, PhysicsStepWaitResumesAfterEachStep) {
    std::vector<uint64_t> steps;
    pwtest::TestWorld w;
    w.Create("h")->AddComponent<Host>()->StartCoroutine(FixedWaiter(steps));
    // Six frames are 0.1 s, about five physics steps of 0.02 s, which leaves room for the three
    // waits.
    w.Step(6);
    EXPECT_EQ(steps, (std::vector<uint64_t>{1, 2, 3}));
}

// Waits first, so the exception arises when a frame resumes the sequence and not inside
// StartCoroutine.
Sequence Thrower() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST(Sequence, AFailingSequenceIsLoggedAndEnded) {
    pwtest::TestWorld w;
    w.Create("h")->AddComponent<Host>()->StartCoroutine(Thrower());
    w.Step(3);
    EXPECT_TRUE(w.log.Contains("boom"));
    EXPECT_EQ(w.runtime().sequences().RunningCount(), 0u);
}

}  // namespace

namespace {

// The label is taken by value and lives in the sequence's own frame, so the condition can refer to
// it for as long as the wait lasts.
Sequence UntilWithOwnedState(bool& flag, std::string label, std::vector<std::string>& out) {
    // The condition reads owned state by reference; the compiler destroys by-value captures of
    // awaited temporaries twice, so conditions are kept trivially destructible.
    co_await WaitUntil([&flag, &label] { return flag && !label.empty(); });
    out.push_back(label);
}

TEST(Sequence, ConditionsOverOwnedStateResumeCleanly) {
    std::vector<std::string> out;
    pwtest::TestWorld w;
    bool flag = false;
    // 64 characters are more than common string types store in place, so the label owns heap
    // memory that a lifetime mistake would disturb.
    w.Create("h")->AddComponent<Host>()->StartCoroutine(UntilWithOwnedState(flag, std::string(64, 'x'), out));
    // The condition is checked with the flag still false and must not let the sequence go on.
    w.Step(2);
    flag = true;
    w.Step(2);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].size(), 64u);
}

}  // namespace

namespace {

TEST(Sequence, StartsOnADisabledComponentButNotOnAnInactiveObject) {
    pwtest::TestWorld w;
    int n = 0;
    GameObject* go = w.Create("h");
    Host* h = go->AddComponent<Host>();
    h->SetEnabled(false);
    EXPECT_TRUE(w.runtime().sequences().IsRunning(h->StartCoroutine(Counter(n))));
    go->SetActive(false);
    // A refused start still returns a handle, one that reports as not running, and the reason goes
    // to the log.
    EXPECT_FALSE(w.runtime().sequences().IsRunning(h->StartCoroutine(Counter(n))));
    EXPECT_TRUE(w.log.Contains("is inactive; its timed sequence was not started"));
}

}  // namespace
