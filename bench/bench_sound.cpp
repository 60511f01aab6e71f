// Start-up cost of making the game's sounds: the whole bank, and each music loop alone.
#include <benchmark/benchmark.h>

#include "audio/SoundBank.h"
#include "audio/SoundController.h"
#include "audio/SoundRecipes.h"
#include "platform/audio/Synth.h"

namespace {

void BM_WholeBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundController sound;
        SoundBank::Fill(sound);
        benchmark::DoNotOptimize(sound.bg.Clip);
    }
}
BENCHMARK(BM_WholeBank)->Unit(benchmark::kMillisecond);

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
