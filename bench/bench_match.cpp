// The cost of one headless frame of a running match (four racers, the full course, mid-race,
// the bot steering the player's racer) against a budget of 0.1 ms, the allocations made per
// frame (there should be none), and how many seconds of game time one second of wall time
// simulates.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "MatchBench.h"
#include "engine/loop/FrameLoop.h"

#include "CountingAllocator.h"

namespace {

constexpr double kBudgetMs = 0.1;
// Levels that allocated in their timed frames or never reached mid-race: the program then exits
// with 1, so a script or CI job running it sees the failure as well as the line.
int failedLevels = 0;

void BM_MatchFrame(benchmark::State& state) {
    matchbench::MatchSetup setup;
    pw::FrameLoop rt;
    if (!setup.Start(rt, int(state.range(0)), [&] { rt.Frame(matchbench::kFrame); })) {
        state.SkipWithError("the match did not reach mid-race");
        ++failedLevels;
        return;
    }
    long frames = 0;
    const long before = AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rt.Frame(matchbench::kFrame);
        ++frames;
    }
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const long allocations = AllocationCount() - before;
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    const double frameMs = wallMs / double(frames);
    state.counters["frame_ms"] = frameMs;
    state.counters["budget_share"] = frameMs / kBudgetMs;
    state.counters["game_s_per_wall_s"] = matchbench::kFrame * 1e3 / frameMs;
    state.counters["still_racing"] = GameManager::instance && GameManager::instance->isGamePlaying ? 1 : 0;
    if (allocations > 0) {
        ++failedLevels;
        state.SkipWithError((std::to_string(allocations) + " allocations in " + std::to_string(frames) +
                             " frames of a running match; a frame must not allocate")
                                .c_str());
    }
}

// 12 s of game time from mid-race, long enough to take in the bursts (a new island, a knock-down,
// emoji, the connection check once a second, the ads some levels open mid-race); the match is
// still running when the timing ends. Every level of the first twelve, prepared and generated.
BENCHMARK(BM_MatchFrame)->DenseRange(1, 12)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(720);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failedLevels > 0 ? 1 : 0;
}
