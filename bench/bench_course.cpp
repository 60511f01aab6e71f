// Building a generated course: the scene load of "Main" at level 8 (index 7), from the scene
// switch through the match controller's first frame, which draws the layout and builds every
// island, bridge copy, arrow and boss. Prints the ratio to a 20 ms budget and the objects built.
#include <benchmark/benchmark.h>

#include <chrono>

#include "content/Scenes.h"
#include "course/MapManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/loop/FrameLoop.h"
#include "engine/store/PreferenceStore.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kBudgetMs = 20.0;

void BM_BuildGeneratedCourse(benchmark::State& state) {
    pw::Log::SetEcho(false);
    pw::PreferenceStore store;  // in memory: the bench never touches the player's save
    pw::PreferenceStore::SetCurrent(&store);
    store.SetInt("Level", 7);
    pw::Random::Seed(8);
    {
        pw::FrameLoop loop;
        content::RegisterScenes(loop);
        loop.LoadScene("Main");
        loop.Frame(kFrame);
        double totalMs = 0;
        size_t objects = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            loop.LoadScene("Main");  // the switch happens at the end of this frame
            loop.Frame(kFrame);
            loop.Frame(kFrame);  // the match controller's first frame builds the course
            totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            objects = loop.ObjectCount();
        }
        state.counters["objects"] = double(objects);
        state.counters["islands"] = MapManager::instance ? double(MapManager::instance->listIsland.size()) : 0.0;
        state.counters["ratio_to_20ms"] = state.iterations() ? totalMs / double(state.iterations()) / kBudgetMs : 0.0;
    }
    pw::PreferenceStore::SetCurrent(nullptr);
}

}  // namespace

BENCHMARK(BM_BuildGeneratedCourse)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
