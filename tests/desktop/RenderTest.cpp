// Draws the render showcase for real (under Xvfb in CI) and checks pixels at known points.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <memory>

#include "content/ShowcaseScene.h"
#include "desktop/DesktopApp.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

class ShowcaseRender : public ::testing::Test {
protected:
    static constexpr int kFrames = 10;

    void SetUp() override {
        DesktopOptions opt;
        opt.audio = false;
        opt.vsync = false;
        app_ = std::make_unique<DesktopApp>(opt);
        if (!app_->Open(world_.runtime()))
            GTEST_SKIP() << "no X display or OpenGL 3.3: run the render tests under xvfb-run -a -s \"-screen 0 1280x1024x24\"";
        ShowcaseScene::Register(world_.runtime());
        world_.runtime().LoadScene(ShowcaseScene::kName);
        for (int i = 0; i < kFrames; ++i) {
            world_.runtime().Frame(1.0 / 60.0);
            if (i + 1 < kFrames) app_->Present();
        }
        // The last frame stays in the back buffer for reading.
        app_->SaveScreenshot("/tmp/pw_showcase.png");
    }
    void TearDown() override { app_.reset(); }

    // The pixel where a world point lands in the main camera.
    Color At(const Vec3& world) const {
        Camera* cam = Camera::main();
        Vec3 s = cam->WorldToScreenPoint(world, app_->drawableWidth(), app_->drawableHeight());
        return app_->ReadPixel(int(std::lround(s.x)), int(std::lround(s.y)));
    }
    // Where the sun throws the shadow of a point onto the ground (y = 0).
    static Vec3 ShadowOnGround(const Vec3& p) {
        Vec3 d = Rotate(EulerToQuat(ShowcaseScene::kSunEuler), Vec3::Forward());
        return p + d * (p.y / -d.y);
    }

    pwtest::TestWorld world_;
    std::unique_ptr<DesktopApp> app_;
};

TEST_F(ShowcaseRender, SkyGradientFillsTheTopOfTheScreen) {
    Color sky = app_->ReadPixel(20, app_->drawableHeight() - 20);
    EXPECT_GT(sky.b, 0.6f);
    EXPECT_GT(sky.b, sky.r + 0.15f) << "the top of the sky is blue";
    Color lower = app_->ReadPixel(20, app_->drawableHeight() - 120);
    EXPECT_GT(lower.r, sky.r) << "the sky pales towards the horizon";
}

TEST_F(ShowcaseRender, SunLitFaceShowsItsMaterialColour) {
    Color top = At(ShowcaseScene::kRedBoxPosition + Vec3{0, 0.5f, 0});
    EXPECT_GT(top.r, 0.6f);
    EXPECT_GT(top.r, top.g + 0.3f);
    EXPECT_GT(top.r, top.b + 0.3f);
}

TEST_F(ShowcaseRender, TowerShadowIsDarkerThanTheSameSnowInTheSun) {
    Vec3 shadow = ShadowOnGround(ShowcaseScene::kTowerPosition);
    Vec3 d = Rotate(EulerToQuat(ShowcaseScene::kSunEuler), Vec3::Forward());
    Vec3 across = Vec3{d.z, 0, -d.x}.Normalized();  // along the ground, square to the sunlight
    Vec3 lit = shadow - across * 1.5f;
    Color inShadow = At(shadow), inSun = At(lit);
    EXPECT_GT(Luma(inSun), 0.75f) << "sunlit snow is bright";
    EXPECT_LT(Luma(inShadow), Luma(inSun) * 0.85f) << "the tower's shadow darkens the snow";
}

TEST_F(ShowcaseRender, CornerCameraDrawsOverTheMainView) {
    // The orthographic preview clears its viewport to its own colour.
    Color c = app_->ReadPixel(int(app_->drawableWidth() * 0.97f), int(app_->drawableHeight() * 0.975f));
    EXPECT_NEAR(c.r, 40 / 255.0f, 0.03f);
    EXPECT_NEAR(c.g, 50 / 255.0f, 0.03f);
    EXPECT_NEAR(c.b, 80 / 255.0f, 0.03f);
}

bool DisplayAvailable() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    SDL_Quit();
    return true;
}

TEST(RunWindowed, SavesTheRequestedFrameAsPngThenQuits) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no X display: run under xvfb-run";
    const std::string path = "/tmp/pw_runwindowed_" + std::to_string(::getpid()) + ".png";
    std::filesystem::remove(path);
    pwtest::TestWorld world;
    DesktopOptions opt;
    opt.showcase = true;
    opt.screenshotPath = path;
    opt.screenshotFrame = 3;
    opt.audio = false;
    EXPECT_EQ(RunWindowed(world.runtime(), opt), 0);
    EXPECT_TRUE(world.runtime().quitRequested());
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
}

struct QuitProbe : Component {
    bool* quit = nullptr;
    void OnApplicationQuit() override { *quit = true; }
};

TEST_F(ShowcaseRender, ClosingTheWindowRunsTheQuitHooks) {
    bool quit = false;
    world_.Create("probe")->AddComponent<QuitProbe>()->quit = &quit;
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    app_->Step(1.0 / 60.0);
    EXPECT_TRUE(world_.runtime().quitRequested());
    EXPECT_TRUE(quit);
}

// --- UI checks: to be filled by the UI drawing pass (src/desktop/ui/) ---
TEST_F(ShowcaseRender, DISABLED_UiButtonIsDrawn) {
    // Placeholder: read the pixel at the centre of "BtnPlay"'s screen rect and expect the
    // button's sprite colour once a UiPass draws the canvas.
}

TEST_F(ShowcaseRender, DISABLED_CjkLineShowsGlyphs) {
    // Placeholder: over "Line_JP"'s screen rect, expect text-coloured pixels (glyphs from the
    // CJK font) once a UiPass draws text.
}

}  // namespace
