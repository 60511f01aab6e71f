// Audio sources through the mixer: mixing, volume, mute, pause, headless timing, threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthRecipes.h"
#include "engine/core/Ref.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

std::shared_ptr<const AudioClip> Tone(float seconds, float level, float hz = 440) {
    SynthRecipe r{"tone", seconds};
    r.notes.push_back({.duration = seconds, .frequency = hz, .volume = level, .envelope = {0, 0, 1, 0}});
    return std::make_shared<const AudioClip>(Synth::Render(r));
}

// A constant level, so sums are easy to check.
std::shared_ptr<const AudioClip> Level(float seconds, float level) {
    return std::make_shared<const AudioClip>(
        AudioClip("level", 1, std::vector<float>(size_t(std::lround(seconds * 48000)), level)));
}

class AudioTest : public ::testing::Test {
protected:
    AudioSource* Source(std::shared_ptr<const AudioClip> clip, bool loop = false) {
        auto* s = w.Create("speaker")->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        s->SetLoop(loop);
        return s;
    }
    // Mixes one block and returns its peak and its sum of magnitudes.
    std::pair<float, double> MixBlock(int frames = 480) {
        buffer.assign(size_t(frames) * 2, 0.0f);
        audio().Mix(buffer.data(), frames);
        float peak = 0;
        double sum = 0;
        for (float s : buffer) {
            peak = std::max(peak, std::fabs(s));
            sum += std::fabs(s);
        }
        return {peak, sum};
    }
    AudioSystem& audio() { return w.runtime().audio(); }

    pwtest::TestWorld w;
    std::vector<float> buffer;
};

TEST_F(AudioTest, AOneShotOverALoopMixesBothWithoutLeavingRange) {
    AudioSource* music = Source(Level(1, 0.7f), true);
    music->Play();
    float alone = MixBlock().first;
    EXPECT_NEAR(alone, 0.7f, 1e-5);
    music->PlayOneShot(Level(0.5f, 0.7f));  // 1.4 before the limiter
    auto [peak, sum] = MixBlock();
    EXPECT_GT(peak, alone);
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(sum, 0);
    for (float s : buffer) ASSERT_TRUE(std::isfinite(s) && s >= -1 && s <= 1);
}

// Many loud effects at once: the sum is turned down under the ceiling (no sample bent or
// clipped), and a quiet mix afterwards comes back to its own level.
TEST_F(AudioTest, ManySoundsAtOnceAreTurnedDownNotClippedAndTheGainComesBack) {
    AudioSource* effects = Source(Level(1, 0.1f));
    for (int i = 0; i < 8; ++i) effects->PlayOneShot(Tone(0.1f, 0.6f, 300 + 50.0f * float(i)));
    float loudest = 0;
    for (int block = 0; block < 10; ++block) loudest = std::max(loudest, MixBlock().first);
    EXPECT_LE(loudest, 0.9f + 1e-4f);
    EXPECT_GT(loudest, 0.5f);
    AudioSource* quiet = Source(Level(2, 0.3f), true);
    quiet->Play();
    MixBlock(48000);  // a second for the gain to come back
    EXPECT_NEAR(MixBlock().first, 0.3f, 0.01f);
}

// A clip asked for several times at once sounds once; a moment later it plays over itself.
TEST_F(AudioTest, OneClipStartedManyTimesAtOnceSoundsOnce) {
    AudioSource* effects = Source(Level(1, 0.1f));
    auto coin = Level(0.5f, 0.2f);
    for (int i = 0; i < 4; ++i) effects->PlayOneShot(coin);
    EXPECT_NEAR(MixBlock(2400).first, 0.2f, 1e-5);  // 50 ms
    effects->PlayOneShot(coin);
    EXPECT_NEAR(MixBlock().first, 0.4f, 1e-5);
}

// A source plays sixteen one-shots at once; further ones are not played, and once the
// voices end there is room again.
TEST_F(AudioTest, ASourcePlaysAtMostSixteenOneShotsAtOnce) {
    AudioSource* effects = Source(Level(1, 0.1f));
    for (int i = 0; i < 20; ++i) effects->PlayOneShot(Level(0.5f, 0.01f));
    EXPECT_NEAR(MixBlock().first, 0.16f, 1e-4);
    MixBlock(24000);  // every voice has ended
    effects->PlayOneShot(Level(0.5f, 0.01f));
    EXPECT_NEAR(MixBlock().first, 0.01f, 1e-5);
}

TEST_F(AudioTest, VolumeScalesAndMuteOrPauseSilences) {
    AudioSource* s = Source(Level(1, 0.5f), true);
    s->Play();
    s->SetVolume(0.5f);
    EXPECT_NEAR(MixBlock().first, 0.25f, 1e-5);
    s->SetMute(true);
    EXPECT_EQ(MixBlock().first, 0.0f);
    EXPECT_TRUE(s->isPlaying());  // muted sources keep playing
    s->SetMute(false);
    s->Pause();
    float pausedAt = s->time();
    EXPECT_EQ(MixBlock().first, 0.0f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), pausedAt);
    s->UnPause();
    EXPECT_GT(MixBlock().first, 0.0f);
    audio().SetPaused(true);
    EXPECT_EQ(MixBlock().first, 0.0f);
    audio().SetPaused(false);
    audio().SetMasterVolume(0.0f);
    EXPECT_EQ(MixBlock().first, 0.0f);
}

TEST_F(AudioTest, HeadlessPlaybackEndsAfterTheClipLength) {
    AudioSource* s = Source(Tone(0.5f, 0.3f));
    s->Play();
    w.StepSeconds(0.45);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.45f, 1e-3);
    w.StepSeconds(0.1);
    EXPECT_FALSE(s->isPlaying());

    s->PlayOneShot(Tone(0.25f, 0.3f));
    w.Step(15);  // exactly 0.25 s
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(Tone(0.25f, 0.3f));
    w.Step(14);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, ALoopKeepsPlayingAndStopEndsEverything) {
    AudioSource* s = Source(Tone(0.2f, 0.3f), true);
    s->Play();
    s->PlayOneShot(Tone(1.0f, 0.3f));
    w.StepSeconds(0.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.1f, 1e-3);  // 0.5 s into a 0.2 s loop
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(MixBlock().first, 0.0f);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    w.runtime().BeginBuild();
    GameObject* go = w.Create("music");
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(Tone(1, 0.3f));
    s->playOnAwake = true;
    w.runtime().EndBuild();
    EXPECT_TRUE(s->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    Ref<AudioSource> ref = s;
    Object::DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_EQ(audio().mixer().channelCount(), 0u);
}

TEST_F(AudioTest, MixingFromAnotherThreadIsSafeWhileSourcesComeAndGo) {
    auto clip = Tone(0.05f, 0.4f);
    std::atomic<bool> done{false};
    std::atomic<bool> outOfRange{false};
    std::thread device([&] {
        std::vector<float> out(256 * 2);
        while (!done) {
            audio().Mix(out.data(), 256);
            for (float v : out)
                if (!(v >= -1 && v <= 1)) outOfRange = true;
        }
    });
    for (int i = 0; i < 300; ++i) {
        GameObject* go = w.Create("sfx");
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->SetLoop(i % 2 == 0);
        s->Play();
        s->PlayOneShot(clip, 0.5f);
        if (i % 3 == 0) Object::DestroyImmediate(go);
        else Object::Destroy(go);
        w.Step();
    }
    done = true;
    device.join();
    EXPECT_FALSE(outOfRange);
    EXPECT_EQ(audio().mixer().channelCount(), 0u);
}

TEST_F(AudioTest, PlayWithoutAClipWarns) {
    AudioSource* s = Source(nullptr);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(w.log.Contains("[audio]"));
}

}  // namespace
