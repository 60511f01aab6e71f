// Draws the render showcase for real (under Xvfb in CI) and checks pixels at known points.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/ShowcaseScene.h"
#include "desktop/DesktopApp.h"
#include "desktop/ui/UiRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWindow.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

// Renders real frames in a test window and compares pixels read back from them. ShowcaseRender
// loads the showcase scene and runs ten frames, leaving the last one unpresented; its tests then
// project world points through the main camera and read the colours there. Frame draws and Present
// shows the result, so pixels are read after a Frame and before the next Present. UiShapesRender
// does the same for single UI elements with no scene loaded, while the font and text tests need no
// window. Shadow checks compare the weighted brightness computed here between two spots of the
// same frame, not with fixed values.
float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

class ShowcaseRender : public ::testing::Test {
protected:
    static constexpr int kFrames = 10;

    void SetUp() override {
        app_ = pwtest::OpenTestWindow(world_.runtime());
        // Skipping here also skips the test body, but TearDown still runs, with app_ null.
        if (!app_) GTEST_SKIP() << pwtest::kNoWindow;
        ShowcaseScene::Register(world_.runtime());
        world_.runtime().LoadScene(ShowcaseScene::kName);
        for (int i = 0; i < kFrames; ++i) {
            world_.runtime().Frame(1.0 / 60.0);
            // Presenting after the last frame would give up the picture the tests are about to
            // read.
            if (i + 1 < kFrames) app_->Present();
        }
        // The last frame stays in the back buffer for reading.
        app_->SaveScreenshot("/tmp/pw_showcase.png");
    }
    // The window goes while the runtime it was opened on is still alive.
    void TearDown() override { app_.reset(); }

    // The pixel where a world point lands in the main camera.
    Color At(const Vec3& world) const {
        Camera* cam = Camera::main();
        Vec3 s = cam->WorldToScreenPoint(world, app_->drawableWidth(), app_->drawableHeight());
        // Rounds to the nearest pixel; a plain cast would pull the sample towards zero.
        return app_->ReadPixel(int(std::lround(s.x)), int(std::lround(s.y)));
    }
    // Where the sun throws the shadow of a point onto the ground (y = 0).
    static Vec3 ShadowOnGround(const Vec3& p) {
        // Light travels along the sun's forward axis.
        Vec3 d = Rotate(EulerToQuat(ShowcaseScene::kSunEuler), Vec3::Forward());
        // Follows the ray until its height is 0. With p.y = 3 and d.y = -0.6 the factor is 5, and
        // 3 + 5 * -0.6 = 0. The sun must point downwards: a d.y of 0 would divide by zero. A point
        // already on the ground comes back unchanged.
        return p + d * (p.y / -d.y);
    }

    pwtest::TestWorld world_;
    std::unique_ptr<DesktopApp> app_;
};

TEST_F(ShowcaseRender, SkyGradientFillsTheTopOfTheScreen) {
    // Pixel rows count from the bottom, so the top of the screen is at the drawable height.
    Color sky = app_->ReadPixel(20, app_->drawableHeight() - 20);
    EXPECT_GT(sky.b, 0.6f);
    EXPECT_GT(sky.b, sky.r + 0.15f) << "the top of the sky is blue";
    Color lower = app_->ReadPixel(20, app_->drawableHeight() - 120);
    EXPECT_GT(lower.r, sky.r) << "the sky pales towards the horizon";
}

TEST_F(ShowcaseRender, SunLitFaceShowsItsMaterialColour) {
    // The unit box's top face lies half a unit above its centre.
    Color top = At(ShowcaseScene::kRedBoxPosition + Vec3{0, 0.5f, 0});
    EXPECT_GT(top.r, 0.6f);
    EXPECT_GT(top.r, top.g + 0.3f);
    EXPECT_GT(top.r, top.b + 0.3f);
}

TEST_F(ShowcaseRender, TowerShadowIsDarkerThanTheSameSnowInTheSun) {
    Vec3 shadow = ShadowOnGround(ShowcaseScene::kTowerPosition);
    Vec3 d = Rotate(EulerToQuat(ShowcaseScene::kSunEuler), Vec3::Forward());
    // The dot product with the light's ground direction is d.z * d.x - d.x * d.z = 0, so a step
    // along this leaves the shadow sideways instead of running down its length.
    Vec3 across = Vec3{d.z, 0, -d.x}.Normalized();  // along the ground, square to the sunlight
    Vec3 lit = shadow - across * 1.5f;
    Color inShadow = At(shadow), inSun = At(lit);
    EXPECT_GT(Luma(inSun), 0.75f) << "sunlit snow is bright";
    EXPECT_LT(Luma(inShadow), Luma(inSun) * 0.85f) << "the tower's shadow darkens the snow";
}

TEST_F(ShowcaseRender, KeptShadowMapFollowsACasterThatStartsToMove) {
    // Presents first, because SetUp left a frame waiting, and ends on a Frame, so the newest
    // picture can still be read.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            app_->Present();
            world_.runtime().Frame(1.0 / 60.0);
        }
    };
    const Vec3 d = Rotate(EulerToQuat(ShowcaseScene::kSunEuler), Vec3::Forward());
    const Vec3 across = Vec3{d.z, 0, -d.x}.Normalized();
    // Shaded means at least 15% darker than the snow 1.5 units to the side in the same frame, so
    // an overall change in brightness does not matter.
    auto shaded = [&](const Vec3& at) { return Luma(At(at)) < Luma(At(at - across * 1.5f)) * 0.85f; };
    // A caster has to stand still for a number of frames before it joins the kept map; two more
    // give it time to be drawn there.
    frames(StaticShadows::kSettleFrames + 2);
    // A reference to the live object, so the count to compare with later has to be copied out now.
    const StaticShadows& kept = app_->renderer().staticShadows();
    ASSERT_GE(kept.fullDraws(), 1) << "what stands still is drawn into the kept map";
    const int partsBefore = kept.partDraws();
    const Vec3 before = ShadowOnGround(ShowcaseScene::kTowerPosition);
    EXPECT_TRUE(shaded(before)) << "the kept map casts the tower's shadow";

    // The tower moves back from the camera: its shadow goes with it in the same frame.
    const Vec3 moved = ShowcaseScene::kTowerPosition + Vec3{0, 0, 2.0f};
    world_.runtime().Find("Tower")->transform()->SetPosition(moved);
    // A single frame on purpose: a shadow that lagged by one frame would fail the next checks.
    frames(1);
    const Vec3 after = ShadowOnGround(moved);
    EXPECT_FALSE(shaded(before)) << "the old shadow left the kept map";
    EXPECT_TRUE(shaded(after));
    EXPECT_GT(kept.partDraws(), partsBefore) << "only the part of the map it left is drawn again";

    // At rest again it joins the kept map where it now stands.
    frames(StaticShadows::kSettleFrames + 2);
    // Now the shadow comes from the kept map again, so a stale copy at the old place would show
    // here.
    EXPECT_TRUE(shaded(after));
    EXPECT_FALSE(shaded(before));
}

TEST_F(ShowcaseRender, TurningSunSetsTheKeptShadowMapAsideAndStillCastsEveryShadow) {
    // The kept map must exist before the sun turns, or the unchanged count at the end would prove
    // nothing.
    for (int i = 0; i < StaticShadows::kSettleFrames + 2; ++i) {
        app_->Present();
        world_.runtime().Frame(1.0 / 60.0);
    }
    const int fullBefore = app_->renderer().staticShadows().fullDraws();
    ASSERT_GE(fullBefore, 1);
    // Turned to shine from the right, so the tower's shadow falls where the snowman stands.
    world_.runtime().Find("Snowman")->SetActive(false);
    const Vec3 euler = ShowcaseScene::kSunEuler + Vec3{0, -40, 0};
    world_.runtime().Find("Sun")->transform()->SetEulerAngles(euler);
    app_->Present();
    world_.runtime().Frame(1.0 / 60.0);
    const Vec3 d = Rotate(EulerToQuat(euler), Vec3::Forward());
    const Vec3 across = Vec3{d.z, 0, -d.x}.Normalized();
    const Vec3 tower = ShowcaseScene::kTowerPosition;
    // The same projection as ShadowOnGround, written out because that helper uses the showcase's
    // fixed sun angle and not the turned one.
    const Vec3 shadow = tower + d * (tower.y / -d.y);
    EXPECT_LT(Luma(At(shadow)), Luma(At(shadow + across * 1.5f)) * 0.85f) << "the tower casts along the new sunlight";
    // Together with the shadow just seen, this shows that it was cast without redrawing the whole
    // kept map.
    EXPECT_EQ(app_->renderer().staticShadows().fullDraws(), fullBefore) << "nothing is kept while the sun moves";
}

TEST_F(ShowcaseRender, CasterOutsideTheViewStillShadowsWhatTheViewShows) {
    // Looking straight down at the far end of the tower's shadow from close above: the tower
    // stands outside the narrow view, the end of its shadow and the sunlit snow past it inside.
    const Vec3 d = Rotate(EulerToQuat(ShowcaseScene::kSunEuler), Vec3::Forward());
    // The light's direction flattened onto the ground, which is the way the shadow stretches.
    const Vec3 along = Vec3{d.x, 0, d.z}.Normalized();
    // Projects a point 1.5 above the tower's position, its top, to find where the shadow ends.
    const Vec3 end = ShadowOnGround(ShowcaseScene::kTowerPosition + Vec3{0, 1.5f, 0});
    const Vec3 inShadowAt = end - along * 0.5f, inSunAt = end + Vec3{0, 0, 0.8f};  // +z: up the screen
    // The corner preview draws over the main view and could cover the sampled pixels.
    world_.runtime().Find("Preview Camera")->SetActive(false);
    Camera* cam = Camera::main();
    cam->fieldOfView = 40;
    // From 3.5 units up, a 40 degree view reaches 3.5 * tan 20, about 1.27 units, from its centre
    // along the axis the angle spans. Both samples are closer than that.
    cam->transform()->SetPosition(end + Vec3{0, 3.5f, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    world_.runtime().Frame(1.0 / 60.0);
    const Vec3 tower = ShowcaseScene::kTowerPosition;
    // Base, middle and top are all checked. If the tower were in view, its shadow would say
    // nothing about casters outside it.
    for (float y : {0.0f, 1.5f, 3.0f}) {
        const Vec3 s = cam->WorldToScreenPoint({tower.x, y, tower.z}, app_->drawableWidth(), app_->drawableHeight());
        ASSERT_TRUE(s.x < 0 || s.x > float(app_->drawableWidth()) || s.y < 0 || s.y > float(app_->drawableHeight()))
            << "the tower is off screen";
    }
    const Color inShadow = At(inShadowAt), inSun = At(inSunAt);
    EXPECT_GT(Luma(inSun), 0.75f);
    EXPECT_LT(Luma(inShadow), Luma(inSun) * 0.85f);
}

TEST_F(ShowcaseRender, WaterShowsBeyondTheGroundsFarEdge) {
    // Well past the ground's far edge, on the water's level and nearer than the fog.
    Color water = At({0, -0.35f, ShowcaseScene::kGroundHalfDepth + 18});
    EXPECT_GT(water.b, water.g) << "the water is blue, not the sky's pale haze";
    EXPECT_GT(water.b, water.r + 0.2f);
}

TEST_F(ShowcaseRender, UnlitMaterialShowsItsColourAsItStands) {
    auto* box = world_.runtime().Find("Box")->GetComponent<MeshRenderer>();
    box->material.unlit = true;
    box->material.color = Color(0.2f, 0.6f, 0.3f, 1);
    world_.runtime().Frame(1.0 / 60.0);
    Color top = At(ShowcaseScene::kRedBoxPosition + Vec3{0, 0.5f, 0});
    // An unlit colour must come through almost exactly, within about 5 of 255 levels, where the
    // sunlit test can only compare channels.
    EXPECT_NEAR(top.r, 0.2f, 0.02f);
    EXPECT_NEAR(top.g, 0.6f, 0.02f);
    EXPECT_NEAR(top.b, 0.3f, 0.02f);
}

TEST_F(ShowcaseRender, CopiesOfOneMeshEachShowTheirOwnPlaceAndColour) {
    // More copies than one draw call carries, each its own colour: a copy drawn at another's place
    // or in another's colour shows at the wrong spot.
    constexpr int kCopies = 20;
    std::vector<Vec3> places;
    std::vector<Color> colours;
    // Five columns by four rows, with red following the column and green the row, so no two copies
    // share a colour. Copy 7 is column 2, row 1: offset (1.0, 2.5, -0.3) and colour (0.5, 0.33,
    // 0.5).
    for (int i = 0; i < kCopies; ++i) {
        GameObject* go = world_.runtime().CreateObject("Copy");
        const Vec3 at = ShowcaseScene::kRedBoxPosition + Vec3{float(i % 5) * 0.7f - 0.4f, 2.5f, float(i / 5) * 0.7f - 1.0f};
        go->transform()->SetLocalPosition(at);
        go->transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
        Material look;
        look.unlit = true;
        look.color = Color(float(i % 5) / 4.0f, float(i / 5) / 3.0f, 0.5f, 1);
        go->AddComponent<MeshRenderer>(MeshFactory::Unit(MeshKind::Box), look);
        // The centre of the copy's top face: half of its 0.4 height.
        places.push_back(at + Vec3{0, 0.2f, 0});
        colours.push_back(look.color);
    }
    world_.runtime().Frame(1.0 / 60.0);
    for (int i = 0; i < kCopies; ++i) {
        const Color c = At(places[size_t(i)]);
        EXPECT_NEAR(c.r, colours[size_t(i)].r, 0.02f) << "copy " << i;
        EXPECT_NEAR(c.g, colours[size_t(i)].g, 0.02f) << "copy " << i;
        EXPECT_NEAR(c.b, colours[size_t(i)].b, 0.02f) << "copy " << i;
    }
}

TEST_F(ShowcaseRender, FogBlendsAMeshTowardsItsColourWithDistance) {
    const Vec3 top = ShowcaseScene::kRedBoxPosition + Vec3{0, 0.5f, 0};
    // Read before the fog is touched, as the fog-free half of the later average.
    const Color clear = At(top);
    const float d = Vec3::Distance(Camera::main()->transform()->position(), top);
    // A reference to the live settings, so changes reach the next frame; the copy below puts them
    // back.
    RenderSettings& rs = RenderWorld::Current().settings;
    const RenderSettings saved = rs;
    auto drawnWithFogTo = [&](float end) {
        rs.fogStart = 0;
        rs.fogEnd = end;
        app_->Present();
        world_.runtime().Frame(1.0 / 60.0);
        return At(top);
    };
    // With the fog starting at 0 and ending at 2d, the point at distance d is d / 2d = 0.5 of the
    // way in. Ending at d / 2 puts it well past the end. Each call reads its pixel before the next
    // one draws.
    const Color half = drawnWithFogTo(2 * d), full = drawnWithFogTo(d / 2);
    const Color fog = rs.fogColor;
    rs = saved;
    EXPECT_NEAR(full.r, fog.r, 0.02f) << "past the fog's end only its colour shows";
    EXPECT_NEAR(full.g, fog.g, 0.02f);
    EXPECT_NEAR(full.b, fog.b, 0.02f);
    EXPECT_NEAR(half.r, (clear.r + fog.r) / 2, 0.04f) << "halfway into the fog, half of each";
    EXPECT_NEAR(half.g, (clear.g + fog.g) / 2, 0.04f);
    EXPECT_NEAR(half.b, (clear.b + fog.b) / 2, 0.04f);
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
    // Shuts SDL down again, so the probe leaves nothing running for the window opened next.
    SDL_Quit();
    return true;
}

TEST(RunWindowed, SavesTheRequestedFrameAsPngThenQuits) {
    if (!DisplayAvailable()) GTEST_SKIP() << "no X display: run under xvfb-run";
    // The process id keeps test processes running at the same time from sharing one file.
    const std::string path = "/tmp/pw_runwindowed_" + std::to_string(::getpid()) + ".png";
    // Removes any leftover, so the file found later must come from this run.
    std::filesystem::remove(path);
    pwtest::TestWorld world;
    ShowcaseScene::Register(world.runtime());
    world.runtime().LoadScene(ShowcaseScene::kName);
    DesktopOptions opt;
    opt.screenshotPath = path;
    opt.screenshotFrame = 3;
    opt.audio = false;
    // Returns only once the loop has ended, which here has to come from the screenshot being
    // taken, as nothing else in the test asks to quit.
    EXPECT_EQ(RunWindowed(world.runtime(), opt), 0);
    EXPECT_TRUE(world.runtime().quitRequested());
    ASSERT_TRUE(std::filesystem::exists(path));
    // Rules out a file that was created but holds next to nothing.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
}

// The flag lives outside the component and has no null check, so quit must be set before the hook
// can run.
struct QuitProbe : Component {
    bool* quit = nullptr;
    void OnApplicationQuit() override { *quit = true; }
};

TEST_F(ShowcaseRender, ClosingTheWindowRunsTheQuitHooks) {
    bool quit = false;
    world_.Create("probe")->AddComponent<QuitProbe>()->quit = &quit;
    SDL_Event e{};
    e.type = SDL_QUIT;
    // Queues the event that SDL sends when the window is closed; Step then has to pick it up.
    SDL_PushEvent(&e);
    app_->Step(1.0 / 60.0);
    EXPECT_TRUE(world_.runtime().quitRequested());
    EXPECT_TRUE(quit);
}

// --- UI checks: the canvas drawn by the UI pass (src/desktop/ui/) ---

// The pixel rect of a named UI element, as the UI model lays it out and hit-tests it.
Rect ScreenRectOf(Runtime& rt, const char* name) {
    GameObject* go = rt.Find(name);
    // An unknown name gives an empty rect, which callers can detect by its zero width.
    return go ? RectTransform::Of(go)->screenRect() : Rect{};
}

// Alpha is ignored. A single channel further off than the tolerance is enough to make two colours
// differ.
bool Near(const Color& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(ShowcaseRender, UiButtonIsDrawn) {
    FrameLoop& rt = world_.runtime();
    GameObject* play = rt.Find("BtnPlay");
    ASSERT_NE(play, nullptr);
    const Color orange = Color::FromBytes(240, 120, 30);
    play->GetComponent<Image>()->color = orange;
    play->GetComponentInChildren<Text>()->text.clear();  // the label would cover the centre
    // The app keeps using this pass until told otherwise, so the test detaches it before the local
    // object goes away.
    UiRenderer ui;
    app_->SetUiPass(&ui);
    rt.Frame(1.0 / 60.0);

    Rect r = ScreenRectOf(rt, "BtnPlay");
    Vec2 c = r.center();
    EXPECT_TRUE(Near(app_->ReadPixel(int(c.x), int(c.y)), orange, 0.03f)) << "the button's colour at its centre";
    EXPECT_EQ(rt.ui().Raycast(c), play->GetComponent<Image>()) << "what is drawn there is what the pointer hits";
    // One pixel in from the top left of the rect: inside its bounds, but cut away by the rounding.
    Color corner = app_->ReadPixel(int(r.x) + 1, int(r.yMax()) - 1);
    EXPECT_FALSE(Near(corner, orange, 0.1f)) << "the rounded corner leaves the panel showing";
    app_->SetUiPass(nullptr);
}

TEST_F(ShowcaseRender, EveryLanguageLineShowsGlyphs) {
    FrameLoop& rt = world_.runtime();
    UiRenderer ui;
    app_->SetUiPass(&ui);
    rt.Frame(1.0 / 60.0);
    app_->SaveScreenshot("/tmp/pw_showcase_ui.png");
    for (const char* name : {"Line_EN", "Line_VI", "Line_FR", "Line_DE", "Line_IT", "Line_JP", "Line_KR", "Line_PT",
                             "Line_RU", "Line_ES", "Line_ZH"}) {
        SCOPED_TRACE(name);
        Rect r = ScreenRectOf(rt, name);
        ASSERT_GT(r.width, 0);
        // The first 40 px hold the language code; the translated text lies beyond them.
        const Color panel = app_->ReadPixel(int(r.xMax()) - 2, int(r.center().y));
        // Counts pixels in a strip 160 wide. The tolerance of 0.25 leaves out the faintest edge
        // pixels, and the rows next to the line's borders are skipped.
        int textPixels = 0;
        for (int y = int(r.y) + 2; y < int(r.yMax()) - 2; ++y)
            for (int x = int(r.x) + 40; x < int(r.x) + 200; ++x)
                if (!Near(app_->ReadPixel(x, y), panel, 0.25f)) ++textPixels;
        EXPECT_GT(textPixels, 150) << "glyphs differ from the panel behind them";
    }
    app_->SetUiPass(nullptr);
}

TEST_F(ShowcaseRender, StaticTextsAreRasterisedOnce) {
    UiRenderer ui;
    app_->SetUiPass(&ui);
    world_.runtime().Frame(1.0 / 60.0);
    const uint64_t first = ui.texts().rasterisations();
    for (int i = 0; i < 5; ++i) world_.runtime().Frame(1.0 / 60.0);
    // More than one for each of the eleven language lines, which also shows that the counter
    // works; stuck at zero, it would pass the next check.
    EXPECT_GT(first, 11u);
    EXPECT_EQ(ui.texts().rasterisations(), first);
    app_->SetUiPass(nullptr);
}

// A canvas of single shapes over the black clear colour (no camera), sampled where a shape must
// and must not cover.
class UiShapesRender : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = pwtest::OpenTestWindow(world_.runtime());
        if (!app_) GTEST_SKIP() << pwtest::kNoWindow;
        // No scene is loaded, so nothing but this canvas is drawn.
        canvas_ = UiBuilder::CreateCanvas("Shapes");
        app_->SetUiPass(&ui_);
    }
    void TearDown() override {
        // ui_ is declared after app_ and would be destroyed first, so it is detached and the
        // window closed here. app_ is null when SetUp skipped.
        if (app_) app_->SetUiPass(nullptr);
        app_.reset();
    }
    // A 200 x 200 (canvas units) image at the centre of the screen.
    Image* Place(const Sprite& sprite) {
        Image* image = UiBuilder::CreateImage("Shape", canvas_->transform(), sprite, Color::FromBytes(40, 220, 90));
        image->rectTransform()->AnchorAt({0.5f, 0.5f}, {200, 200});
        return image;
    }
    // Whether the shape's colour shows at a point given as fractions of the image's rect.
    bool Covered(Image* image, Vec2 at) {
        Rect r = image->rectTransform()->screenRect();
        // The fractions start at the bottom left and may leave the 0 to 1 range: -0.05 samples
        // just outside the left edge.
        Color c = app_->ReadPixel(int(r.x + at.x * r.width), int(r.y + at.y * r.height));
        // The shape's green is 220 / 255, about 0.86, and the background's is 0, so 0.5 separates
        // them even on a softened edge.
        return c.g > 0.5f;
    }
    void Draw() { world_.runtime().Frame(1.0 / 60.0); }

    pwtest::TestWorld world_;
    std::unique_ptr<DesktopApp> app_;
    UiRenderer ui_;
    Canvas* canvas_ = nullptr;
};

struct ShapeCase {
    const char* name;
    Sprite sprite;
    ImageType type;
    FillMethod method;
    float amount;
    int origin;
    Vec2 inside, outside;
};

TEST_F(UiShapesRender, ShapesCoverWhatTheyShouldAndNothingElse) {
    // The points follow from the 200 unit size. A corner radius of 60 is 0.3 of the side, and
    // (0.03, 0.03) lies 0.27 * 1.41 = 0.38 from the arc's centre, so it is cut off. A ring 20
    // thick covers the outer 0.1, which includes 0.04. Filling 0.3 from the right covers 0.7 to 1,
    // so 0.9 is in and 0.5 is out.
    const ShapeCase cases[] = {
        {"rect", Sprite::Plain(), ImageType::Simple, FillMethod::Horizontal, 1, 0, {0.02f, 0.02f}, {-0.05f, 0.5f}},
        {"rounded", Sprite::Rounded(60), ImageType::Simple, FillMethod::Horizontal, 1, 0, {0.5f, 0.05f}, {0.03f, 0.03f}},
        {"circle", Sprite::CircleShape(), ImageType::Simple, FillMethod::Horizontal, 1, 0, {0.5f, 0.5f}, {0.1f, 0.1f}},
        {"ring", Sprite::RingShape(20), ImageType::Simple, FillMethod::Horizontal, 1, 0, {0.04f, 0.5f}, {0.5f, 0.5f}},
        {"star", Sprite::NamedIcon("star"), ImageType::Simple, FillMethod::Horizontal, 1, 0, {0.5f, 0.5f}, {0.1f, 0.9f}},
        {"coin", Sprite::NamedIcon("coin"), ImageType::Simple, FillMethod::Horizontal, 1, 0, {0.5f, 0.1f}, {0.03f, 0.03f}},
        {"close", Sprite::NamedIcon("close"), ImageType::Simple, FillMethod::Horizontal, 1, 0, {0.5f, 0.5f}, {0.5f, 0.9f}},
        {"play", Sprite::NamedIcon("play"), ImageType::Simple, FillMethod::Horizontal, 1, 0, {0.4f, 0.5f}, {0.9f, 0.9f}},
        {"fill left half", Sprite::Plain(), ImageType::Filled, FillMethod::Horizontal, 0.5f, 0, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"fill from the right", Sprite::Plain(), ImageType::Filled, FillMethod::Horizontal, 0.3f, 1, {0.9f, 0.5f}, {0.5f, 0.5f}},
        {"fill from the top", Sprite::Plain(), ImageType::Filled, FillMethod::Vertical, 0.3f, 1, {0.5f, 0.9f}, {0.5f, 0.2f}},
        // Clockwise from the bottom, a quarter reaches the left.
        {"radial quarter", Sprite::Plain(), ImageType::Filled, FillMethod::Radial360, 0.25f, 0, {0.25f, 0.25f}, {0.75f, 0.75f}},
        {"radial empty", Sprite::Plain(), ImageType::Filled, FillMethod::Radial360, 0, 0, {0.5f, 0.5f}, {0.25f, 0.25f}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image* image = Place(c.sprite);
        image->type = c.type;
        image->fillMethod = c.method;
        image->fillAmount = c.amount;
        image->fillOrigin = c.origin;
        Draw();
        // An empty fill has no covered point to look for, so only its outside point is tested.
        if (c.amount > 0) {
            EXPECT_TRUE(Covered(image, c.inside));
        }
        EXPECT_FALSE(Covered(image, c.outside));
        // Removed at once, as the next shape goes to the same place and this one would show
        // through its gaps.
        Object::DestroyImmediate(image->gameObject());
    }
}

TEST_F(UiShapesRender, GradientBlendsFromTheColourToItsEnd) {
    // The image's own colour is the start of the gradient, at the bottom, and the sprite's colour
    // is the end, at the top.
    Image* image = Place(Sprite::GradientTo(Color(0, 0, 1, 1)));
    image->color = Color(1, 0, 0, 1);
    Draw();
    Rect r = image->rectTransform()->screenRect();
    Color bottom = app_->ReadPixel(int(r.center().x), int(r.y) + 2);
    Color top = app_->ReadPixel(int(r.center().x), int(r.yMax()) - 2);
    EXPECT_GT(bottom.r, 0.9f);
    EXPECT_GT(top.b, 0.9f);
}

TEST_F(UiShapesRender, FocusedButtonHasAnOutline) {
    Button* button = UiBuilder::CreateButton("Btn", canvas_->transform(), "");
    RectTransform::Of(button->gameObject())->AnchorAt({0.5f, 0.5f}, {300, 120});
    Draw();
    Rect r = RectTransform::Of(button->gameObject())->screenRect();
    // Two pixels above the button's top edge, where only an outline can show.
    const int x = int(r.center().x), y = int(r.yMax()) + 2;
    // Checked before focus is given; otherwise a permanent border would pass as the focus outline.
    EXPECT_LT(app_->ReadPixel(x, y).r, 0.2f) << "no outline without focus";
    world_.runtime().ui().SetFocus(button);
    Draw();
    Color outline = app_->ReadPixel(x, y);
    EXPECT_GT(outline.r, 0.8f);
    EXPECT_GT(outline.g, 0.6f);
    EXPECT_LT(outline.b, 0.4f);
}

TEST_F(UiShapesRender, EditedFieldShowsACaretThatFollowsTheText) {
    InputField* field = UiBuilder::CreateInputField("Field", canvas_->transform(), "");
    RectTransform::Of(field->gameObject())->AnchorAt({0.5f, 0.5f}, {800, 100});
    Draw();
    field->ActivateInputField();
    Rect text = RectTransform::Of(field->textComponent->gameObject())->screenRect();
    // The caret is the rightmost dark column on the text's middle row.
    auto caretColumn = [&]() {
        // Stays -1 when no dark pixel is found, which then fails the check that the caret is at
        // the start.
        int found = -1;
        for (int x = int(text.x) - 2; x < int(text.xMax()); ++x)
            if (Luma(app_->ReadPixel(x, int(text.center().y))) < 0.3f) found = x;
        return found;
    };
    Draw();
    int empty = caretColumn();
    EXPECT_GE(empty, int(text.x) - 2) << "the caret stands at the start of an empty field";
    EXPECT_LT(empty, int(text.x) + 6);
    // Typed through the UI system, so it reaches the field only because that field is being
    // edited.
    world_.runtime().ui().InsertText("ab");
    Draw();
    // Ten pixels is more than the six allowed for the empty field's caret, so a caret that stayed
    // put cannot pass.
    EXPECT_GT(caretColumn(), empty + 10) << "the caret moves past the typed letters";
}

TEST(UiFonts, CjkCharactersUseACjkFace) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Init());
    const int latin = fonts.Face("Noto Sans", FontStyle::Normal);
    ASSERT_GE(latin, 0);
    const int han = fonts.FaceFor(latin, 0x6A4B, CjkFlavour::Japanese);  // 橋
    EXPECT_NE(han, latin);
    // A different face is not enough: it must really hold the character.
    EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.Sized(han, 20), 0x6A4B));
    EXPECT_EQ(fonts.FaceFor(latin, 0x1EA7, CjkFlavour::Japanese), latin) << "Vietnamese stays in Noto Sans";
    EXPECT_EQ(FontLibrary::FlavourOf("다리", "Noto Sans"), CjkFlavour::Korean);
    // The first character is Han, which Chinese and Japanese share; the kana after it decides. The
    // Han-only text on the next line counts as Chinese.
    EXPECT_EQ(FontLibrary::FlavourOf("橋を", "Noto Sans"), CjkFlavour::Japanese);
    EXPECT_EQ(FontLibrary::FlavourOf("搭建", "Noto Sans"), CjkFlavour::Chinese);
}

TEST(UiFonts, MissingFamilyFallsBackWithOneWarning) {
    pwtest::LogCapture log;
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Init());
    EXPECT_GE(fonts.Face("No Such Family", FontStyle::Normal), 0);
    // The repeated lookup is the point: it must still give a usable face without logging a second
    // warning.
    EXPECT_GE(fonts.Face("No Such Family", FontStyle::Normal), 0);
    EXPECT_EQ(log.Count("[ui] font 'No Such Family' not found; using"), 1);
}

TEST(UiText, WrapsAtTheWidthBetweenWordsAndBetweenCjkCharacters) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Init());
    TextRasterizer raster(fonts);
    TextStyle style;
    style.pixelSize = 20;
    style.text = "Build the bridge and win the race!";
    // Measured before a wrap width is set, as the height of one line to compare with.
    const float oneLine = raster.Measure(style).y;
    style.wrapWidth = 120;
    Vec2 wrapped = raster.Measure(style);
    EXPECT_LE(wrapped.x, 120);
    // More than 2.5 single lines means that the text took at least three.
    EXPECT_GE(wrapped.y, oneLine * 2.5f);
    // Contains no spaces, so wrapping only between words would leave it on one line wider than
    // 120.
    style.text = "橋を作ってレースに勝とう！";
    style.font = "Noto Sans CJK JP";
    wrapped = raster.Measure(style);
    EXPECT_LE(wrapped.x, 120) << "CJK text breaks between characters";
    EXPECT_GE(wrapped.y, oneLine * 1.5f);
}

}  // namespace
