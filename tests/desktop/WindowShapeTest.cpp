// The window in any shape: the portrait game keeps its own shape in a centred column, the sides
// show the sky's colours, and F11 gives a full-screen frame even with no window manager to ask.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "content/ShowcaseScene.h"
#include "desktop/DesktopApp.h"
#include "engine/input/Screen.h"
#include "support/TestWindow.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

class WindowShape : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = pwtest::OpenTestWindow(world_.runtime());
        if (!app_) GTEST_SKIP() << pwtest::kNoWindow;
        ShowcaseScene::Register(world_.runtime());
        world_.runtime().LoadScene(ShowcaseScene::kName);
    }
    void TearDown() override { app_.reset(); }

    // Frames until the window has taken its new size (a window manager may take a moment).
    void Settle() {
        for (int i = 0; i < 30; ++i) {
            world_.runtime().Frame(1.0 / 60.0);
            app_->Present();
            SDL_Delay(5);
        }
        world_.runtime().Frame(1.0 / 60.0);  // left unswapped for reading
    }
    static bool Dark(const Color& c) { return c.r + c.g + c.b < 0.3f; }

    pwtest::TestWorld world_;
    std::unique_ptr<DesktopApp> app_;
};

TEST_F(WindowShape, FullScreenFillsTheDisplayWithTheGameCentredOnItsBackdrop) {
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(app_->window()), &display), 0);
    app_->ToggleFullscreen();
    Settle();
    EXPECT_EQ(app_->drawableWidth(), display.w);
    EXPECT_EQ(app_->drawableHeight(), display.h);
    const ViewBox view = app_->view();
    EXPECT_EQ(view.height, display.h);
    EXPECT_LE(view.width * 16, display.h * 9);
    EXPECT_NEAR(view.x, (display.w - view.width) / 2, 1);
    EXPECT_EQ(Screen::width(), view.width);
    EXPECT_EQ(Screen::height(), view.height);
    if (view.x > 4) {
        EXPECT_FALSE(Dark(app_->ReadPixel(view.x / 2, display.h / 2)));
        EXPECT_FALSE(Dark(app_->ReadPixel(display.w - view.x / 2, display.h / 2)));
    }

    app_->ToggleFullscreen();
    Settle();
    EXPECT_EQ(app_->drawableWidth(), 540);
    EXPECT_EQ(app_->drawableHeight(), 960);
    EXPECT_EQ(app_->view(), (ViewBox{0, 0, 540, 960}));
}

TEST_F(WindowShape, AWideWindowDrawsTheGameInAPortraitColumn) {
    SDL_SetWindowSize(app_->window(), 960, 540);
    Settle();
    EXPECT_EQ(app_->view(), (ViewBox{(960 - 303) / 2, 0, 303, 540}));
    EXPECT_EQ(Screen::width(), 303);
    EXPECT_FALSE(Dark(app_->ReadPixel(20, 270)));
    EXPECT_FALSE(Dark(app_->ReadPixel(940, 270)));
}

}  // namespace
