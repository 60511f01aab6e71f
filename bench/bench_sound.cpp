// Cost of making the game's sounds: what the app does before its first frame (every effect),
// the whole bank at once, each music loop alone, and the largest slice the music maker runs in
// one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "audio/MusicMaker.h"
#include "audio/SoundBank.h"
#include "audio/SoundController.h"
#include "audio/SoundRecipes.h"
#include "engine/audio/Synth.h"

namespace {

void BM_WholeBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundController sound;
        SoundBank::Fill(sound);
        benchmark::DoNotOptimize(sound.bg.Clip);
    }
}
BENCHMARK(BM_WholeBank)->Unit(benchmark::kMillisecond);

void BM_EffectsAtStart(benchmark::State& state) {
    for (auto _ : state) {
        SoundController sound;
        SoundBank::FillEffects(sound);
        benchmark::DoNotOptimize(sound.hit.Clip);
    }
}
BENCHMARK(BM_EffectsAtStart)->Unit(benchmark::kMillisecond);

// The slowest single step of making the holiday loop a frame's work at a time.
void BM_LongestMusicSlice(benchmark::State& state) {
    for (auto _ : state) {
        pw::SynthJob job(SoundRecipes::HolidayMusic());
        double longest = 0;
        bool done = false;
        while (!done) {
            auto start = std::chrono::steady_clock::now();
            done = job.Step(MusicMaker::kWorkPerFrame);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.counters["longest_step_ms"] = longest;
    }
}
BENCHMARK(BM_LongestMusicSlice)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Music(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(pw::Synth::Render(SoundRecipes::Music()));
}
BENCHMARK(BM_Music)->Unit(benchmark::kMillisecond);

void BM_HolidayMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(pw::Synth::Render(SoundRecipes::HolidayMusic()));
}
BENCHMARK(BM_HolidayMusic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
