// Tween update cost: one TweenManager::Update over running tweens (half straight moves,
// half speed-based Catmull-Rom paths facing along the path, as the computer racers run),
// with the allocations made during the timed frames counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include "CountingAllocator.h"

namespace {

// A frame is 16.7 ms; 200 tweens should cost well under 0.03 ms of it.
constexpr double kBudgetNsFor200 = 30000.0;
constexpr float kFrame = 1.0f / 60.0f;

void StartTweens(pw::Runtime& runtime, int count) {
    for (int i = 0; i < count; ++i) {
        pw::Transform* t = runtime.CreateObject("racer")->transform();
        const float lane = float(i % 8) * 1.5f;
        t->SetPosition({lane, 0, 0});
        if (i % 2 == 0) {
            pw::Tweens::Move(t, {lane, 1, 20}, 2.0f)
                .SetEase(pw::EaseType::Linear)
                .SetLoops(-1, pw::LoopType::Yoyo)
                .OnUpdate([] {});
        } else {
            const std::vector<pw::Vec3> points{{lane, 0, 0},      {lane + 2, 0, 4}, {lane - 1, 0.5f, 8},
                                               {lane + 3, 0, 12}, {lane, 0, 16},    {lane - 2, 1, 20}};
            pw::Tweens::Path(t, points, 10.0f, pw::PathType::CatmullRom)
                .SetSpeedBased()
                .SetEase(pw::EaseType::Linear)
                .SetOrientToPath(pw::AxisConstraint::Y)
                .SetLoops(-1, pw::LoopType::Yoyo)
                .OnUpdate([] {});
        }
    }
}

void BM_TweenUpdate(benchmark::State& state) {
    pw::Log::SetEcho(false);
    pw::FrameLoop runtime;
    const int count = int(state.range(0));
    StartTweens(runtime, count);
    pw::TweenManager& tweens = runtime.tweens();
    for (int i = 0; i < 10; ++i) tweens.Update(kFrame, kFrame);  // every tween has started

    const long allocationsBefore = AllocationCount();
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) tweens.Update(kFrame, kFrame);
    const auto end = std::chrono::steady_clock::now();
    const long allocations = AllocationCount() - allocationsBefore;  // before the counters allocate
    const double frames = double(state.iterations());
    const double nsPerFrame = std::chrono::duration<double, std::nano>(end - begin).count() / frames;

    state.counters["tweens"] = double(tweens.ActiveCount());
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    state.counters["us_per_frame"] = nsPerFrame / 1000.0;
    state.counters["budget_ratio"] = nsPerFrame / (kBudgetNsFor200 * double(count) / 200.0);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdate)->Arg(200)->Arg(1000);

// Starting and killing tweens, as knock-downs and rides do: the pool makes it cheap.
void BM_TweenStartAndKill(benchmark::State& state) {
    pw::Log::SetEcho(false);
    pw::FrameLoop runtime;
    pw::Transform* t = runtime.CreateObject("target")->transform();
    for (auto _ : state) {
        pw::Tweens::Move(t, {1, 2, 3}, 1.0f).OnComplete([] {});
        pw::Tweens::KillTweensOf(t);
        runtime.tweens().Update(kFrame, kFrame);
    }
}
BENCHMARK(BM_TweenStartAndKill);

}  // namespace

BENCHMARK_MAIN();
