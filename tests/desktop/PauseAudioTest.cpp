// The window leaving the screen (focus lost, minimised) holds the sound where it is; back on
// the screen it goes on from the same place.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "desktop/DesktopApp.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/TestWindow.h"
#include "support/TestWorld.h"

namespace {

TEST(PauseAudio, APausedWindowHoldsTheMusicAndResumesItAtTheSamePlace) {
    pwtest::TestWorld world;
    std::unique_ptr<pw::DesktopApp> app = pwtest::OpenTestWindow(world.runtime());
    if (!app) GTEST_SKIP() << pwtest::kNoWindow;
    auto* music = world.Create("Music")->AddComponent<pw::AudioSource>();
    music->SetClip(std::make_shared<const pw::AudioClip>("tune", 1, std::vector<float>(48000 * 4, 0.2f)));
    music->SetLoop(true);
    music->Play();
    for (int i = 0; i < 30; ++i) world.runtime().Frame(1.0 / 60.0);
    const float at = music->time();
    EXPECT_GT(at, 0.4f);

    app->SetPaused(true);
    for (int i = 0; i < 30; ++i) world.runtime().Frame(1.0 / 60.0);
    EXPECT_TRUE(world.runtime().audio().paused());
    EXPECT_FLOAT_EQ(music->time(), at) << "held while the window is away";

    app->SetPaused(false);
    EXPECT_FALSE(world.runtime().audio().paused());
    for (int i = 0; i < 30; ++i) world.runtime().Frame(1.0 / 60.0);
    EXPECT_NEAR(music->time(), at + 0.5f, 0.02f) << "and goes on from there";
    EXPECT_TRUE(music->isPlaying());
}

}  // namespace
