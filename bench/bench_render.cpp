// Frames per second drawing the render showcase at 540 x 960 (under Xvfb on the software
// renderer in CI), split into scene and UI time, against a budget of 60 frames a second.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/ShowcaseScene.h"
#include "RenderBenchWindow.h"
#include "desktop/DesktopApp.h"
#include "desktop/ui/UiRenderer.h"
#include "engine/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

// Draws frames of `scene` (empty: a camera over the sky only) and reports the split.
void RunFrames(benchmark::State& state, bool showcase) {
    pw::Log::SetEcho(false);
    pw::FrameLoop rt;
    pw::UiRenderer ui;  // outlives the window
    pw::DesktopApp app(renderbench::UnpacedOptions());
    if (!app.Open(rt)) {
        state.SkipWithError(renderbench::kNoDisplay);
        return;
    }
    app.SetUiPass(&ui);
    app.renderer().SetTimingSync(true);
    if (showcase) {
        pw::ShowcaseScene::Register(rt);
        rt.LoadScene(pw::ShowcaseScene::kName);
    } else {
        rt.CreateObject("Camera")->AddComponent<pw::Camera>();
    }
    for (int i = 0; i < 30; ++i) app.Step(1.0 / 60.0);  // scene loaded, meshes uploaded, effects running

    double sceneMs = 0, uiMs = 0;
    for (auto _ : state) {
        app.Step(1.0 / 60.0);
        sceneMs += app.renderer().lastSceneMs();
        uiMs += app.renderer().lastUiMs();
    }
    if (showcase) app.SaveScreenshot("/tmp/pw_bench_showcase.png");
    const double n = double(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["scene_ms"] = sceneMs / n;
    state.counters["ui_ms"] = uiMs / n;
    state.counters["render_budget_share"] = (sceneMs + uiMs) / n / kBudgetMs;
}
void BM_ShowcaseFrame(benchmark::State& state) { RunFrames(state, true); }
// The floor: clearing, the sky and presenting, with nothing in the scene.
void BM_EmptySkyFrame(benchmark::State& state) { RunFrames(state, false); }

BENCHMARK(BM_EmptySkyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
