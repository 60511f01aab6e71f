// The runtime's cost of one headless frame (1/60 s of game time, physics at 0.02 s) under a
// typical match load: 200 running tweens, 200 waiting sequences and 100 colliders of which 20
// are moving bodies; and each load alone. Prints the ratio to a 0.05 ms budget and the
// allocations made per frame (there should be none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"

#include "CountingAllocator.h"

namespace {

using namespace pw;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kBudgetMs = 0.05;

// The benchmarks below fill this by position, so the field order decides which load each of them
// runs.
struct Load {
    bool tweens = false, sequences = false, physics = false;
};

// An empty component, there only because a coroutine is started on one.
struct Host : Component {};

// It never returns, so all 200 sequences stay alive however many frames are run; each wake-up goes
// straight into the next wait.
Sequence Waiter(float period) {
    while (true) co_await WaitForSeconds{period};
}

void AddTweens(Runtime& rt) {
    for (int i = 0; i < 200; ++i) {
        GameObject* go = rt.CreateObject("tweened");
        Transform* t = go->transform();
        // A grid 20 wide and 10 deep; the integer division picks the row, so number 45 stands at x
        // 5, z 2.
        t->SetPosition({float(i % 20), 0, float(i / 20)});
        if (i % 2 == 0) {
            // Durations run from 1.5 s to 3.48 s, so these tweens drift apart instead of all
            // turning round on the same frame.
            Tweens::Move(t, t->position() + Vec3{0, 2, 3}, 1.5f + 0.01f * float(i)).SetLoops(-1, LoopType::Yoyo);
        } else {
            std::vector<Vec3> pts{t->position() + Vec3{1, 0, 2}, t->position() + Vec3{-1, 0, 4},
                                  t->position() + Vec3{0, 0, 6}};
            Tweens::Path(t, pts, 3.0f, PathType::CatmullRom)
                .SetSpeedBased()
                .SetLoops(-1, LoopType::Yoyo)
                .SetOrientToPath(AxisConstraint::Y);
        }
    }
}

void AddSequences(Runtime& rt) {
    Host* host = rt.CreateObject("sequences")->AddComponent<Host>();
    // Periods from 0.25 s to 2.24 s spread the wake-ups over many frames.
    for (int i = 0; i < 200; ++i) host->StartCoroutine(Waiter(0.25f + 0.01f * float(i)));
}

void AddColliders(Runtime& rt) {
    GameObject* ground = rt.CreateObject("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>(Vec3{60, 1, 60});
    // 79 boxes, the ground and the 20 balls below make 100 colliders; change one count and the
    // others must follow.
    for (int i = 0; i < 79; ++i) {
        GameObject* go = rt.CreateObject("static");
        go->transform()->SetPosition({float(i % 10) * 5 - 25, 0.5f, float(i / 10) * 5 - 20});
        auto* box = go->AddComponent<BoxCollider>(Vec3{1, 1, 1});
        // Every fourth box, 20 of the 79, is a trigger.
        if (i % 4 == 0) box->SetTrigger(true);
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* go = rt.CreateObject("ball");
        go->transform()->SetPosition({float(i) * 2 - 20, 1.5f, 0});
        go->AddComponent<SphereCollider>(0.5f);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetVelocity({Random::Float(-3, 3), 0, Random::Float(-3, 3)});
    }
}

void RunFrames(benchmark::State& state, Load load) {
    Log::SetEcho(false);
    // Must come before AddColliders, which draws the balls' velocities from this generator; each
    // run then throws them the same way.
    Random::Seed(7);
    FrameLoop rt;
    if (load.tweens) AddTweens(rt);
    if (load.sequences) AddSequences(rt);
    if (load.physics) AddColliders(rt);
    for (int i = 0; i < 120; ++i) rt.Frame(kFrame);  // warm up pools and caches
    // Read after the warm-up, so building the scene and filling the pools are not charged to the
    // timed frames.
    long allocBefore = AllocationCount();
    long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rt.Frame(kFrame);
        ++frames;
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Taken before the counters are written, since adding entries to that map allocates too.
    long allocs = AllocationCount() - allocBefore;
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0.0;
    // Mean time per frame over the budget: 0.1 ms a frame gives 2.0, and anything under 1 is
    // within it.
    state.counters["ratio_to_0.05ms"] = frames ? ms / double(frames) / kBudgetMs : 0.0;
}

void BM_MatchFrame(benchmark::State& s) { RunFrames(s, {true, true, true}); }
void BM_TweensOnly(benchmark::State& s) { RunFrames(s, {true, false, false}); }
void BM_SequencesOnly(benchmark::State& s) { RunFrames(s, {false, true, false}); }
void BM_PhysicsOnly(benchmark::State& s) { RunFrames(s, {false, false, true}); }
// The floor to compare the single loads with: the loop's own cost with no objects added.
void BM_EmptyFrame(benchmark::State& s) { RunFrames(s, {false, false, false}); }

}  // namespace

// The unit applies to the reported time columns only; the ratio counter is worked out in
// milliseconds.
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweensOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SequencesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
