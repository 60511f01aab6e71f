// The game's own sounds: after the app's managers start every record has a clip, the music
// loops join without a click, the music sits under the effects, and the doll stage is timed by
// its clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/MusicMaker.h"
#include "audio/SoundBank.h"
#include "audio/SoundController.h"
#include "audio/SoundRecipes.h"
#include "content/Scenes.h"
#include "engine/audio/Synth.h"
#include "engine/store/PreferenceStore.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace {

// Root mean square over the samples of all channels together, used as a measure of loudness: a
// constant 0.5 gives 0.5. The sum is a double because a long clip adds up very many small squares,
// and an empty clip gives 0 instead of dividing by zero.
float Rms(const pw::AudioClip& clip) {
    double sum = 0;
    for (float s : clip.samples()) sum += double(s) * s;
    return clip.samples().empty() ? 0.0f : float(std::sqrt(sum / double(clip.samples().size())));
}

// Starts the app as far as the Loading scene, with a preference store of its own. The store is
// made current before the scene loads, so that what starts there finds it.
struct AppSounds : ::testing::Test {
    AppSounds() {
        pw::PreferenceStore::SetCurrent(&store);
        content::RegisterScenes(world.runtime());
        world.runtime().LoadScene("Loading");
        world.Step(2);
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while the
    // store still exists.
    ~AppSounds() override { pw::PreferenceStore::SetCurrent(nullptr); }
    // Members are built in this order and destroyed in reverse, so the services and the store
    // outlive the world.
    pwtest::FakeServices services;
    pw::PreferenceStore store;
    pwtest::TestWorld world;
};

TEST_F(AppSounds, EveryRecordHasAClipOnceTheManagersStart) {
    SoundController* sound = SoundController::instance.Get();
    ASSERT_TRUE(sound);
    // Checked before any further step, so the effects may not depend on the frames that the loops
    // need.
    EXPECT_TRUE(sound->hit.Clip && sound->coinCollect.Clip && sound->openScan.Clip) << "the effects at once";
    // The music loops are made over the first frames, during the loading screen.
    int frames = 0;
    // The cap of 120 ends the wait if a loop never arrives; the check below then fails, as 120 is
    // not under 90.
    while (!(sound->bg.Clip && sound->bg_noel.Clip) && frames < 120) {
        world.Step();
        ++frames;
    }
    EXPECT_LT(frames, 90) << "both loops within a second and a half";
    const std::pair<const char*, const SoundInfo*> records[] = {
        {"bg_noel", &sound->bg_noel},
        {"bg", &sound->bg},
        {"hit", &sound->hit},
        {"win", &sound->win},
        {"hyu", &sound->hyu},
        {"snowBreak", &sound->snowBreak},
        {"btnClick", &sound->btnClick},
        {"coinCollect", &sound->coinCollect},
        {"animalHit", &sound->animalHit},
        {"openScan", &sound->openScan},
        {"squidDoll", &sound->squidDoll},
        {"monsterHit", &sound->monsterHit},
    };
    for (const auto& [name, record] : records) {
        // ASSERT, because the next lines go through the clip pointer.
        ASSERT_TRUE(record->Clip) << name;
        EXPECT_GT(record->Clip->frames(), 0) << name;
        EXPECT_GT(Rms(*record->Clip), 0.01f) << name << " is audible";
        EXPECT_GT(record->Volume, 0.0f) << name;
    }
    ASSERT_GE(sound->monsterSound.size(), 2u) << "the boss has roars to pick from";
    for (const SoundInfo& roar : sound->monsterSound) {
        ASSERT_TRUE(roar.Clip);
        EXPECT_GT(roar.Clip->frames(), 0);
    }
    EXPECT_TRUE(sound->BackgroundSound->isPlaying()) << "the music plays from the first frame";
    EXPECT_TRUE(sound->BackgroundSound->loop());
}

// The everyday track is made first and starts the music once ready, from its start.
TEST_F(AppSounds, TheMusicStartsAsSoonAsItsTrackIsMade) {
    SoundController* sound = SoundController::instance.Get();
    ASSERT_TRUE(sound);
    int frames = 0;
    // Checks before each step that the music is silent while its clip is missing, so playback has
    // to begin in the very step that delivers the clip.
    while (!sound->bg.Clip && frames < 120) {
        EXPECT_FALSE(sound->BackgroundSound->isPlaying());
        world.Step();
        ++frames;
    }
    ASSERT_TRUE(sound->bg.Clip);
    EXPECT_TRUE(sound->BackgroundSound->isPlaying());
    EXPECT_EQ(sound->BackgroundSound->clip(), sound->bg.Clip);
    // Close to zero shows that the track was started now and not joined midway.
    EXPECT_LT(sound->BackgroundSound->time(), 0.05f);
    EXPECT_FALSE(sound->bg_noel.Clip) << "the other track comes after";
}

// However the work is cut up, the clip is the same.
TEST(SoundBank, ASlicedRenderGivesTheSameClip) {
    const pw::SynthRecipe recipe = SoundRecipes::Win();
    pw::SynthJob job(recipe);
    // Counts the calls to Step that left work to do. More than five of them proves that the render
    // really was cut up, as otherwise the comparison would show nothing.
    int steps = 0;
    while (!job.Step(5000)) ++steps;
    EXPECT_GT(steps, 5);
    EXPECT_EQ(job.Take().samples(), pw::Synth::Render(recipe).samples());
}

TEST(SoundBank, TheDollStageIsTimedByItsClips) {
    SoundController sound;
    SoundBank::Fill(sound);
    EXPECT_FLOAT_EQ(sound.openScan.Clip->length(), 1.0f);   // the beam opens (and closes) in a second
    EXPECT_FLOAT_EQ(sound.squidDoll.Clip->length(), 4.0f);  // the head turns for the song's four seconds
}

TEST(SoundBank, ASceneClipIsKept) {
    SoundController sound;
    // Serves both as an effect and as a boss roar, to show that Fill leaves a set record and a
    // list with something in it alone: the volume stays 0.3 and no roar is added to the one there.
    auto own = std::make_shared<const pw::AudioClip>("own", 1, std::vector<float>(480, 0.5f));
    sound.hit = {own, 0.3f};
    sound.monsterSound.push_back({own, 1});
    SoundBank::Fill(sound);
    EXPECT_EQ(sound.hit.Clip, own);
    EXPECT_FLOAT_EQ(sound.hit.Volume, 0.3f);
    EXPECT_EQ(sound.monsterSound.size(), 1u);
    EXPECT_TRUE(sound.coinCollect.Clip) << "the rest are filled";
}

// The jump from a loop's last frame to its first is no bigger than the clip's own steps from
// one frame to the next, on both sides: no click at the seam.
TEST(SoundBank, MusicLoopsJoinWithoutAClick) {
    for (const pw::SynthRecipe& recipe : {SoundRecipes::Music(), SoundRecipes::HolidayMusic()}) {
        const pw::AudioClip clip = pw::Synth::Render(recipe);
        // The indexing below relies on two interleaved channels: frame f has its samples at f * 2
        // and f * 2 + 1.
        ASSERT_EQ(clip.channels(), 2) << recipe.name;
        EXPECT_FLOAT_EQ(clip.length(), 16.0f) << recipe.name;
        const std::vector<float>& s = clip.samples();
        const size_t frames = size_t(clip.frames());
        for (size_t side = 0; side < 2; ++side) {
            std::vector<float> steps;
            for (size_t f = 1; f < frames; ++f) steps.push_back(std::fabs(s[f * 2 + side] - s[(f - 1) * 2 + side]));
            // Puts the 99th percentile step in its sorted place without sorting the rest; with
            // 1000 steps that is index 990. Measuring against it and not the largest step keeps a
            // few sharp note attacks from hiding a click at the seam.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            const float usual = steps[steps.size() * 99 / 100];
            const float seam = std::fabs(s[side] - s[(frames - 1) * 2 + side]);
            EXPECT_LE(seam, usual) << recipe.name << " side " << side;
        }
    }
}

TEST(SoundBank, LoopTailsWrapToTheStart) {
    pw::SynthRecipe recipe{"wrap", 1.0f};
    recipe.loop = true;
    // Starts at 0.9 and lasts 0.3 in a clip of one second, so the last 0.2 seconds have to wrap
    // round to the start.
    recipe.notes.push_back({.start = 0.9f, .duration = 0.3f, .frequency = 440, .envelope = {0, 0, 1, 0}});
    const pw::AudioClip clip = pw::Synth::Render(recipe);
    float early = 0;
    for (int f = 0; f < 4800; ++f) early = std::max(early, std::fabs(clip.samples()[size_t(f)]));
    EXPECT_GT(early, 0.4f) << "the note that runs past the end sounds at the start";
    pw::SynthRecipe cut = recipe;
    cut.loop = false;
    const pw::AudioClip plain = pw::Synth::Render(cut);
    // Without the loop nothing sounds before 0.9 seconds, so an early sample is exactly zero.
    EXPECT_EQ(plain.samples()[100], 0.0f) << "a clip that does not loop keeps its start silent";
}

TEST(SoundBank, TheMusicSitsUnderTheEffects) {
    // Takes the louder of the two tracks, so each effect has to beat both by half: at a music
    // level of 0.1 an effect must exceed 0.15. These are levels of the rendered clips, before any
    // record's Volume.
    const float music = std::max(Rms(pw::Synth::Render(SoundRecipes::Music())),
                                 Rms(pw::Synth::Render(SoundRecipes::HolidayMusic())));
    for (const pw::SynthRecipe& effect : {SoundRecipes::Coin(), SoundRecipes::Hit(), SoundRecipes::Whoosh(),
                                          SoundRecipes::Win(), SoundRecipes::MonsterHit()})
        EXPECT_GT(Rms(pw::Synth::Render(effect)), music * 1.5f) << effect.name;
}

TEST(SoundBank, RenderingIsExactAndRepeats) {
    const pw::AudioClip a = pw::Synth::Render(SoundRecipes::HolidayMusic());
    const pw::AudioClip b = pw::Synth::Render(SoundRecipes::HolidayMusic());
    EXPECT_EQ(a.frames(), 16 * pw::AudioClip::kSampleRate);
    // Compares sample by sample with no tolerance, so whatever goes into a render has to repeat
    // exactly.
    EXPECT_EQ(a.samples(), b.samples());
}

}  // namespace
