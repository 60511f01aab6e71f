// Time of the UI pass (canvas shapes, texts, 3D labels) drawing the render showcase at 540 x 960
// (under Xvfb on the software renderer in CI), against a budget of a quarter of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <string>

#include "content/ShowcaseScene.h"
#include "RenderBenchWindow.h"
#include "desktop/DesktopApp.h"
#include "desktop/ui/UiRenderer.h"
#include "engine/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Text.h"

namespace {

constexpr double kUiBudgetMs = 1000.0 / 60.0 / 4.0;

enum class Mode {
    Cached,   // every text comes from the cache
    Ticking,  // one line changes every frame (a countdown): one text rasterised per frame
    NoCanvas  // the floor: the canvas switched off, only the 3D label drawn
};

void RunUiFrames(benchmark::State& state, Mode mode) {
    pw::Log::SetEcho(false);
    pw::FrameLoop rt;
    pw::DesktopApp app(renderbench::UnpacedOptions());
    if (!app.Open(rt)) {
        state.SkipWithError(renderbench::kNoDisplay);
        return;
    }
    pw::UiRenderer ui;
    app.SetUiPass(&ui);
    app.renderer().SetTimingSync(true);
    pw::ShowcaseScene::Register(rt);
    rt.LoadScene(pw::ShowcaseScene::kName);
    for (int i = 0; i < 30; ++i) app.Step(1.0 / 60.0);

    if (mode == Mode::NoCanvas)
        if (pw::GameObject* canvas = rt.Find("Showcase Canvas")) canvas->SetActive(false);
    pw::Text* ticking = nullptr;
    if (pw::GameObject* line = rt.Find("Line_EN")) ticking = line->GetComponent<pw::Text>();
    std::string countdown;
    countdown.reserve(32);
    int tick = 0;
    double uiMs = 0;
    for (auto _ : state) {
        if (mode == Mode::Ticking && ticking) {
            countdown = "EN  " + std::to_string(100000 + tick++);
            ticking->text = countdown;
        }
        app.Step(1.0 / 60.0);
        uiMs += app.renderer().lastUiMs();
    }
    app.SetUiPass(nullptr);
    const double n = double(state.iterations());
    state.counters["ui_ms"] = uiMs / n;
    state.counters["ui_budget_share"] = uiMs / n / kUiBudgetMs;
    state.counters["cached_texts"] = double(ui.texts().size());
}
void BM_ShowcaseUiPass(benchmark::State& state) { RunUiFrames(state, Mode::Cached); }
void BM_ShowcaseUiPassTickingText(benchmark::State& state) { RunUiFrames(state, Mode::Ticking); }
void BM_UiPassWithoutCanvas(benchmark::State& state) { RunUiFrames(state, Mode::NoCanvas); }

BENCHMARK(BM_UiPassWithoutCanvas)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ShowcaseUiPass)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ShowcaseUiPassTickingText)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
