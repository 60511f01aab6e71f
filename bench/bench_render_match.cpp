// Frames per second drawing a running match (four racers, the full course, mid-race, the bot
// steering) at 540 x 960 — under Xvfb on the software renderer in CI, LP_NUM_THREADS=2 — split
// into scene and UI time, against a budget of 60 frames a second.
#include <benchmark/benchmark.h>

#include "MatchBench.h"
#include "RenderBenchWindow.h"
#include "desktop/DesktopApp.h"
#include "desktop/ui/UiRenderer.h"
#include "platform/loop/FrameLoop.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

void BM_MatchFrameDrawn(benchmark::State& state) {
    matchbench::MatchSetup setup;
    pw::FrameLoop rt;
    pw::UiRenderer ui;  // outlives the window
    pw::DesktopOptions opt = renderbench::UnpacedOptions();
    opt.width = 540;
    opt.height = 960;
    pw::DesktopApp app(opt);
    if (!app.Open(rt)) {
        state.SkipWithError(renderbench::kNoDisplay);
        return;
    }
    app.SetUiPass(&ui);
    app.renderer().SetTimingSync(true);
    if (!setup.Start(rt, int(state.range(0)), [&] { app.Step(matchbench::kFrame); })) {
        state.SkipWithError("the match did not reach mid-race");
        return;
    }
    double sceneMs = 0, uiMs = 0;
    for (auto _ : state) {
        app.Step(matchbench::kFrame);
        sceneMs += app.renderer().lastSceneMs();
        uiMs += app.renderer().lastUiMs();
    }
    app.SaveScreenshot("/tmp/pw_bench_match.png");
    const double n = double(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["scene_ms"] = sceneMs / n;
    state.counters["ui_ms"] = uiMs / n;
    state.counters["render_budget_share"] = (sceneMs + uiMs) / n / kBudgetMs;
}

BENCHMARK(BM_MatchFrameDrawn)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
