// The window leaving the screen (focus lost, minimised) holds the sound where it is; back on
// the screen it goes on from the same place.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "desktop/DesktopApp.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/TestWindow.h"
#include "support/TestWorld.h"

namespace {

// A sound device plays on real time: frames are paced to it, and each wait has its bound.
template <class F>
bool FramesUntil(pwtest::TestWorld& world, F done, double seconds = 5) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
        world.runtime().Frame(1.0 / 60.0);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    return false;
}

TEST(PauseAudio, APausedWindowHoldsTheMusicAndResumesItAtTheSamePlace) {
    pwtest::TestWorld world;
    std::unique_ptr<pw::DesktopApp> app = pwtest::OpenTestWindow(world.runtime());
    if (!app) GTEST_SKIP() << pwtest::kNoWindow;
    auto* music = world.Create("Music")->AddComponent<pw::AudioSource>();
    music->SetClip(std::make_shared<const pw::AudioClip>("tune", 1, std::vector<float>(48000 * 4, 0.2f)));
    music->SetLoop(true);
    music->Play();
    ASSERT_TRUE(FramesUntil(world, [&] { return music->time() > 0.4f; })) << "the music plays";

    app->SetPaused(true);
    const float at = music->time();
    FramesUntil(world, [] { return false; }, 0.5);
    EXPECT_TRUE(world.runtime().audio().paused());
    EXPECT_FLOAT_EQ(music->time(), at) << "held while the window is away";

    app->SetPaused(false);
    EXPECT_FALSE(world.runtime().audio().paused());
    EXPECT_TRUE(FramesUntil(world, [&] { return music->time() > at + 0.3f; })) << "and goes on from there";
    EXPECT_LT(music->time(), at + 2.0f) << "not from somewhere else";
    EXPECT_TRUE(music->isPlaying());
}

}  // namespace
