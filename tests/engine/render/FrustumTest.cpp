// What a view keeps and drops: boxes inside, outside and straddling a perspective and an
// orthographic view (culling must never drop a visible mesh), boxes placed by rotated and
// stretched transforms, and the swept spheres the shadow pass keeps casters by.
#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Frustum.h"

using namespace pw;

namespace {

// A camera at the origin looking along +z (left-handed, as the game's cameras), 90 degrees
// high and wide, seeing from 1 to 100.
glm::mat4 Perspective() { return glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f); }

struct BoxCase {
    const char* name;
    glm::vec3 centre, half;
    bool kept;
};

TEST(Frustum, KeepsEveryBoxThatReachesInsideAndDropsTheOthers) {
    const Frustum view(Perspective());
    const std::array<BoxCase, 12> cases{{
        {"ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"round the eye", {0, 0, 0}, {2, 2, 2}, true},
        {"straddling the left side", {-10.5f, 0, 10}, {1, 1, 1}, true},
        {"straddling the top", {0, 20.5f, 20}, {1, 1, 1}, true},
        {"straddling the far plane", {0, 0, 100.5f}, {1, 1, 1}, true},
        {"a long floor under the view, reaching in", {0, -5, 50}, {50, 0.1f, 50}, true},
        {"wholly left", {-30, 0, 10}, {1, 1, 1}, false},
        {"wholly right", {30, 0, 10}, {1, 1, 1}, false},
        {"wholly above", {0, 30, 10}, {1, 1, 1}, false},
        {"behind the eye", {0, 0, -5}, {1, 1, 1}, false},
        {"between the eye and the near plane", {0, 0, 0.5f}, {0.2f, 0.2f, 0.2f}, false},
        {"past the far plane", {0, 0, 110}, {1, 1, 1}, false},
    }};
    for (const BoxCase& c : cases) EXPECT_EQ(view.Overlaps({c.centre, c.half}), c.kept) << c.name;
}

TEST(Frustum, OrthographicViewKeepsWhatIsInItsBox) {
    // 10 wide, 10 high, from 0 to 50 along +z.
    const Frustum view(glm::orthoLH_NO(-5.0f, 5.0f, -5.0f, 5.0f, 0.0f, 50.0f));
    const std::array<BoxCase, 5> cases{{
        {"inside", {0, 0, 25}, {1, 1, 1}, true},
        {"straddling the right side", {5.5f, 0, 25}, {1, 1, 1}, true},
        {"beside the box", {7, 0, 25}, {1, 1, 1}, false},
        {"behind the box", {0, 0, -3}, {1, 1, 1}, false},
        {"past the box", {0, 0, 52}, {1, 1, 1}, false},
    }};
    for (const BoxCase& c : cases) EXPECT_EQ(view.Overlaps({c.centre, c.half}), c.kept) << c.name;
}

TEST(Frustum, ViewsFromAMovedCameraCullInTheWorld) {
    // The camera at (100, 0, 0) turned to look along -x.
    const glm::mat4 view = glm::lookAtLH(glm::vec3(100, 0, 0), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    const Frustum f(Perspective() * view);
    EXPECT_TRUE(f.Overlaps({{90, 0, 0}, {1, 1, 1}}));
    EXPECT_FALSE(f.Overlaps({{110, 0, 0}, {1, 1, 1}})) << "behind it";
    EXPECT_TRUE(f.Overlaps({{50, 0, 45}, {1, 1, 1}})) << "at its right edge";
    EXPECT_FALSE(f.Overlaps({{50, 0, 80}, {1, 1, 1}})) << "beyond its right edge";
}

TEST(Frustum, WorldBoxHoldsTheRotatedAndStretchedMesh) {
    // A 2 x 1 x 1 box stretched 3 times along x, turned 90 degrees about y, moved to (5, 0, 0):
    // it then reaches 3 either side along z.
    glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0));
    model = glm::rotate(model, glm::radians(90.0f), glm::vec3(0, 1, 0));
    model = glm::scale(model, glm::vec3(3, 1, 1));
    const WorldBox box = WorldBox::Of(model, {-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f});
    EXPECT_NEAR(box.centre.x, 5, 1e-4f);
    EXPECT_NEAR(box.half.x, 0.5f, 1e-4f);
    EXPECT_NEAR(box.half.y, 0.5f, 1e-4f);
    EXPECT_NEAR(box.half.z, 3, 1e-4f);
    // Turned 45 degrees the box is wider than it was.
    const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0));
    EXPECT_GT(WorldBox::Of(turned, {-1, -1, -1}, {1, 1, 1}).half.x, 1.4f);
}

struct SweepCase {
    const char* name;
    glm::vec3 centre;
    glm::vec3 sweep;
    bool kept;
};

TEST(Frustum, SweptSphereIsKeptWhenAnyPointOnItsWayIsInside) {
    const Frustum view(Perspective());
    const std::array<SweepCase, 6> cases{{
        {"starts inside", {0, 0, 10}, {0, -1, 0}, true},
        {"above the view, falling into it", {0, 40, 20}, {0, -40, 0}, true},
        {"above the view, falling short of it", {0, 40, 20}, {0, -10, 0}, false},
        {"behind the eye, running forward past the near plane", {0, 0, -10}, {0, 0, 20}, true},
        {"behind the eye, running away", {0, 0, -10}, {0, 0, -20}, false},
        {"beside the view, running back", {-40, 0, 10}, {0, 0, -20}, false},
    }};
    for (const SweepCase& c : cases) EXPECT_EQ(view.OverlapsSwept(c.centre, 1.0f, c.sweep), c.kept) << c.name;
}

TEST(Frustum, DefaultFrustumHoldsEverything) {
    const Frustum all;
    EXPECT_TRUE(all.Overlaps({{1e6f, -1e6f, 3}, {1, 1, 1}}));
    EXPECT_TRUE(all.OverlapsSwept({-1e6f, 0, 0}, 1, {0, 0, 1}));
}

}  // namespace
