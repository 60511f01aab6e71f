// Camera projection conventions: left-handed (+x right on screen), viewports, orthographic size.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

// World points are projected to pixels and compared with values worked out by hand, for
// perspective and orthographic cameras, and a pixel is turned back into a ray. Screen sizes are
// passed to each call, so no window is needed. The last test follows which camera counts as the
// main one as objects are switched off and destroyed.
TEST(Camera, WorldRightIsScreenRightAndDepthIsDistanceAhead) {
    pwtest::TestWorld w;
    auto* cam = w.Create("cam")->AddComponent<Camera>();
    // A 540 x 960 screen has its centre at (270, 480), where a point straight ahead must land.
    Vec3 centre = cam->WorldToScreenPoint({0, 0, 10}, 540, 960);
    EXPECT_NEAR(centre.x, 270, 0.01f);
    EXPECT_NEAR(centre.y, 480, 0.01f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}, 540, 960).x, 270) << "+x is right";
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}, 540, 960).y, 480) << "+y is up (bottom-left origin)";
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}, 540, 960).z, 0) << "behind the camera";

    // Turned to yaw 90 the camera looks along +x, and +z is then on its left.
    cam->transform()->SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(cam->WorldToScreenPoint({10, 0, 0}, 540, 960).x, 270, 0.01f);
    EXPECT_LT(cam->WorldToScreenPoint({10, 0, 1}, 540, 960).x, 270);
}

TEST(Camera, OrthographicSizeIsHalfTheViewportHeight) {
    pwtest::TestWorld w;
    auto* cam = w.Create("cam")->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    // On an 800 pixel high screen the band starts at 200 and is 400 high. Size 5 shows 10 units in
    // it, or 40 pixels a unit, so y = 5 lands at 600 and y = -5 at 200.
    cam->rect = {0, 0.25f, 1, 0.5f};  // a band across the middle of the screen
    Vec3 top = cam->WorldToScreenPoint({0, 5, 3}, 400, 800);
    // The depth differs from the point above, 30 against 3, and must not matter without
    // perspective.
    Vec3 bottom = cam->WorldToScreenPoint({0, -5, 30}, 400, 800);
    EXPECT_NEAR(top.y, 600, 0.01f);
    EXPECT_NEAR(bottom.y, 200, 0.01f);
    // Width follows the viewport's shape: 400 x 400 pixels show 10 x 10 units.
    EXPECT_NEAR(cam->WorldToScreenPoint({5, 0, 3}, 400, 800).x, 400, 0.01f);
}

TEST(Camera, ScreenPointToRayGoesBackThroughThePixel) {
    pwtest::TestWorld w;
    GameObject* go = w.Create("cam");
    go->transform()->SetPosition({1, 6, -8});
    go->transform()->SetEulerAngles({30, 15, 0});
    auto* cam = go->AddComponent<Camera>();
    Vec3 target{2, 0, 3};
    Vec3 px = cam->WorldToScreenPoint(target, 540, 960);
    Vec3 origin, dir;
    cam->ScreenPointToRay({px.x, px.y}, 540, 960, origin, dir);
    Vec3 toTarget = (target - origin).Normalized();
    // For unit vectors a dot product near 1 means the same direction, so the ray passes through
    // the target whatever its origin.
    EXPECT_GT(Vec3::Dot(toTarget, dir), 0.99999f);
}

TEST(Camera, MainPrefersTheTaggedCameraAndForgetsDisabledOnes) {
    pwtest::TestWorld w;
    auto* plain = w.Create("a")->AddComponent<Camera>();
    GameObject* tagged = w.Create("b");
    tagged->tag = "MainCamera";
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    tagged->SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
    // Takes effect at once, so the checks below need no step of the world.
    Object::DestroyImmediate(plain->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(RenderWorld::Current().cameras.size(), 0u);
}

}  // namespace
