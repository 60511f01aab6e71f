// Preference store costs: a write into memory, the end-of-frame handoff on the frame thread,
// and how fast the writer thread commits to disk.
#include "engine/Log.h"
#include "engine/store/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>

namespace {

// A frame is 16.7 ms; the store's share of it on the frame thread should stay tiny.
constexpr double kEndFrameBudgetNs = 2000.0;

class BenchStore {
public:
    BenchStore() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("pw_bench_store_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir_);
        pw::Log::SetEcho(false);
        store.Open(dir_ / "prefs.db");
    }
    ~BenchStore() {
        store.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    pw::PreferenceStore store;

private:
    std::filesystem::path dir_;
};

// Time per iteration as a share of the budget (1.0 = the whole budget).
void ReportBudget(benchmark::State& state, std::chrono::steady_clock::time_point start) {
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["budget_share"] = ns / double(state.iterations()) / kEndFrameBudgetNs;
}

std::array<std::string, 64> Keys() {
    std::array<std::string, 64> keys;
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = "count-play-" + std::to_string(i);
    return keys;
}

void BM_SetInt(benchmark::State& state) {
    BenchStore bench;
    auto keys = Keys();
    int value = 0;
    for (auto _ : state) {
        bench.store.SetInt(keys[std::size_t(value) & 63], value);
        ++value;
        // One frame's worth of writes, then the frame ends as in play.
        if ((value & 1023) == 0) bench.store.EndFrame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt);

void BM_EndFrameUnchanged(benchmark::State& state) {
    BenchStore bench;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) bench.store.EndFrame();
    ReportBudget(state, start);
}
BENCHMARK(BM_EndFrameUnchanged);

// Ten keys changed, then the end-of-frame handoff: the whole per-frame cost on the frame thread.
// Timed by hand so the occasional Flush that keeps the writer's queue bounded is left out.
void BM_FrameWithTenChanges(benchmark::State& state) {
    BenchStore bench;
    auto keys = Keys();
    int frame = 0;
    double totalNs = 0.0;
    for (auto _ : state) {
        ++frame;
        auto begin = std::chrono::steady_clock::now();
        for (std::size_t k = 0; k < 10; ++k) bench.store.SetInt(keys[k], frame);
        bench.store.EndFrame();
        double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
        totalNs += ns;
        state.SetIterationTime(ns * 1e-9);
        if ((frame & 1023) == 0) bench.store.Flush();
    }
    state.counters["budget_share"] = totalNs / double(state.iterations()) / kEndFrameBudgetNs;
}
BENCHMARK(BM_FrameWithTenChanges)->UseManualTime();

// N keys changed, then Flush: one transaction written and synced by the writer thread.
void BM_FlushCommit(benchmark::State& state) {
    BenchStore bench;
    const int n = int(state.range(0));
    std::string name;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int k = 0; k < n; ++k) {
            name = "key-" + std::to_string(k);
            bench.store.SetInt(name, round);
        }
        bench.store.Flush();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FlushCommit)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
