// Frames per second drawing a running match (four racers, the full course, mid-race, the bot
// steering) at 540 x 960 — under Xvfb on the software renderer in CI, LP_NUM_THREADS=2 — split
// into scene and UI time, against a budget of 60 frames a second. The second benchmark waits
// for the GPU after every pass to show where the scene's time goes (the waits add a little;
// each pass shows its median over the frames). The first draws as the game does on a software
// renderer, lowering the scene's resolution while frames miss a budget of 100 a second (the
// scale it settles on is `render_scale`); the others at a fixed share of it (the second argument, in percent).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <vector>

#include "MatchBench.h"
#include "RenderBenchWindow.h"
#include "desktop/DesktopApp.h"
#include "desktop/ui/UiRenderer.h"
#include "engine/loop/FrameLoop.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kAutoScaleFps = 100;

// CPU time of the whole process (the game's thread and the software renderer's), in ms: steadier
// than wall time on a busy machine.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The middle value: a frame slowed by another program on the machine moves it less than the mean.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct PassName {
    pw::ScenePass pass;
    const char* counter;
};
constexpr std::array<PassName, size_t(pw::ScenePass::Count)> kPasses{{{pw::ScenePass::Shadows, "shadows_ms"},
                                                                      {pw::ScenePass::Opaque, "opaque_ms"},
                                                                      {pw::ScenePass::Water, "water_ms"},
                                                                      {pw::ScenePass::Sky, "sky_ms"},
                                                                      {pw::ScenePass::Transparent, "transparent_ms"},
                                                                      {pw::ScenePass::Effects, "effects_ms"}}};

void DrawMatch(benchmark::State& state, bool perPass, bool autoScale) {
    matchbench::MatchSetup setup;
    pw::FrameLoop rt;
    pw::UiRenderer ui;  // outlives the window
    pw::DesktopOptions opt = renderbench::UnpacedOptions();
    opt.width = 540;
    opt.height = 960;
    opt.autoRenderScale = autoScale;
    opt.frameBudgetFps = kAutoScaleFps;
    pw::DesktopApp app(opt);
    if (!app.Open(rt)) {
        state.SkipWithError(renderbench::kNoDisplay);
        return;
    }
    app.SetUiPass(&ui);
    pw::SceneRenderer& renderer = app.renderer();
    renderer.SetTimingSync(true);
    renderer.SetPassTiming(perPass);
    if (!autoScale) renderer.SetResolutionScale(float(state.range(1)) / 100.0f);
    if (!setup.Start(rt, int(state.range(0)), [&] { app.Step(matchbench::kFrame); })) {
        state.SkipWithError("the match did not reach mid-race");
        return;
    }
    double sceneMs = 0, uiMs = 0, draws = 0, triangles = 0;
    std::vector<double> frameMs, stepMs;
    std::array<std::vector<double>, kPasses.size()> passMs;
    frameMs.reserve(size_t(state.max_iterations));
    stepMs.reserve(size_t(state.max_iterations));
    for (auto& p : passMs) p.reserve(size_t(state.max_iterations));
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) {
        const auto stepStart = std::chrono::steady_clock::now();
        app.Step(matchbench::kFrame);
        stepMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stepStart).count());
        sceneMs += renderer.lastSceneMs();
        uiMs += renderer.lastUiMs();
        frameMs.push_back(renderer.lastSceneMs() + renderer.lastUiMs());
        draws += renderer.lastMeshDraws();
        triangles += double(renderer.lastMeshTriangles());
        for (size_t i = 0; i < kPasses.size(); ++i) passMs[i].push_back(renderer.lastPassMs(kPasses[i].pass));
    }
    const double cpuMs = ProcessCpuMs() - cpuStart;
    if (!perPass) app.SaveScreenshot("/tmp/pw_bench_match.png");
    const double n = double(state.iterations());
    state.counters["process_cpu_ms"] = cpuMs / n;
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["scene_ms"] = sceneMs / n;
    state.counters["ui_ms"] = uiMs / n;
    state.counters["render_budget_share"] = (sceneMs + uiMs) / n / kBudgetMs;
    state.counters["median_frame_ms"] = Median(frameMs);
    // Whole frames (the match's step, drawing and the swap) at their median length.
    state.counters["median_fps"] = 1000.0 / std::max(Median(stepMs), 1e-6);
    state.counters["render_scale"] = renderer.resolutionScale();
    state.counters["mesh_draws"] = draws / n;
    state.counters["mesh_triangles"] = triangles / n;
    if (perPass)
        for (size_t i = 0; i < kPasses.size(); ++i) state.counters[kPasses[i].counter] = Median(passMs[i]);
}

void BM_MatchFrameDrawn(benchmark::State& state) { DrawMatch(state, false, true); }
void BM_MatchFrameFullScale(benchmark::State& state) { DrawMatch(state, false, false); }
void BM_MatchFramePasses(benchmark::State& state) { DrawMatch(state, true, false); }

BENCHMARK(BM_MatchFrameDrawn)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_MatchFrameFullScale)->Args({2, 100})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_MatchFramePasses)->Args({2, 100})->Args({2, 60})->Args({2, 50})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
