// The synthesiser: exact lengths, deterministic output, levels in range.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthRecipes.h"

using namespace pw;

namespace {

// Renders recipes to clips and measures the samples, so length, level, pitch and repeatability are
// checked on the sound itself. The parameterised test runs the ready-made recipes against a table
// of name, length and channel count. The single tests build one-note recipes whose frame counts
// and wave crossings can be worked out by hand at 48000 frames a second.
struct Ready {
    const char* name;
    SynthRecipe (*recipe)();
    float length;
    int channels;
};

class SynthReady : public ::testing::TestWithParam<Ready> {};

TEST_P(SynthReady, RendersItsExactLengthAudiblyAndWithinRange) {
    AudioClip clip = Synth::Render(GetParam().recipe());
    EXPECT_EQ(clip.name(), GetParam().name);
    // Rounded, not truncated, since a float product can land just under a whole number: 0.4 s must
    // give 19200 frames, not 19199.
    EXPECT_EQ(clip.frames(), int(std::lround(GetParam().length * 48000)));
    EXPECT_FLOAT_EQ(clip.length(), GetParam().length);
    EXPECT_EQ(clip.channels(), GetParam().channels);
    float peak = 0;
    for (float s : clip.samples()) peak = std::max(peak, std::fabs(s));
    // The lower bound fails a silent render, which the length checks alone would pass.
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Synth, SynthReady,
                         ::testing::Values(Ready{"click", &SynthRecipes::Click, 0.05f, 1},
                                           Ready{"coin", &SynthRecipes::Coin, 0.25f, 1},
                                           Ready{"whoosh", &SynthRecipes::Whoosh, 0.4f, 1},
                                           Ready{"hit", &SynthRecipes::Hit, 0.2f, 1},
                                           Ready{"win", &SynthRecipes::WinJingle, 1.2f, 1},
                                           Ready{"lose", &SynthRecipes::Lose, 1.0f, 1},
                                           Ready{"music", &SynthRecipes::MusicLoop, 8.0f, 2}),
                         [](const ::testing::TestParamInfo<Ready>& p) { return std::string(p.param.name); });

TEST(Synth, LengthRoundsToWholeFramesAndNotesAreCutAtTheEnd) {
    SynthRecipe r{"odd", 0.123456f};
    // The note starts at frame 4800 and would end near 52800, but the clip stops at 5926.
    r.notes.push_back({.start = 0.1f, .duration = 1.0f, .frequency = 440});  // runs far past the end
    AudioClip clip = Synth::Render(r);
    EXPECT_EQ(clip.frames(), 5926);  // round(0.123456 * 48000)
    EXPECT_EQ(clip.samples().size(), 5926u);
}

TEST(Synth, ASineNoteHasItsPitchAndItsEnvelope) {
    SynthRecipe r{"a4", 1.0f};
    r.notes.push_back({.duration = 0.5f, .frequency = 440, .volume = 0.5f, .envelope = {0.0f, 0.0f, 1.0f, 0.1f}});
    AudioClip clip = Synth::Render(r);
    int crossings = 0;
    // A sine rises through zero once per cycle, so upward crossings count cycles. The scan stops
    // at frame 24000, before the release.
    for (int f = 1; f < 24000; ++f)
        if (clip.samples()[size_t(f - 1)] < 0 && clip.samples()[size_t(f)] >= 0) ++crossings;
    EXPECT_NEAR(crossings, 220, 1);  // 440 Hz for half a second
    EXPECT_NEAR(*std::max_element(clip.samples().begin(), clip.samples().begin() + 24000), 0.5f, 0.01f);
    // The release follows the note's duration: 0.1 s is 4800 frames, so sound may last until frame
    // 28800 and must then be exactly zero.
    for (int f = 24000 + 4800 + 1; f < clip.frames(); ++f) ASSERT_EQ(clip.samples()[size_t(f)], 0.0f);  // released
}

TEST(Synth, APitchSlideEndsAtItsTargetFrequency) {
    SynthRecipe r{"slide", 1.0f};
    r.notes.push_back({.duration = 1.0f, .frequency = 200, .frequencyEnd = 800, .volume = 0.5f, .envelope = {0, 0, 1, 0}});
    AudioClip clip = Synth::Render(r);
    auto crossingsIn = [&](int from, int to) {
        int n = 0;
        for (int f = from + 1; f < to; ++f)
            if (clip.samples()[size_t(f - 1)] < 0 && clip.samples()[size_t(f)] >= 0) ++n;
        return n;
    };
    EXPECT_NEAR(crossingsIn(0, 4800), 20, 3);          // ~200 Hz over the first 0.1 s
    // A note stuck at 200 Hz would give about 20 crossings here.
    EXPECT_NEAR(crossingsIn(43200, 48000), 77, 4);     // ~780 Hz over the last 0.1 s
}

// Samples are compared exactly, so state carried from one render into the next would fail this.
TEST(Synth, RenderingIsDeterministic) {
    AudioClip a = Synth::Render(SynthRecipes::Whoosh()), b = Synth::Render(SynthRecipes::Whoosh());
    EXPECT_EQ(a.samples(), b.samples());
}

}  // namespace
