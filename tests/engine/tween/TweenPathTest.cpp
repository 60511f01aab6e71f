// Paths: measured length, distance-proportional progress, exact end point, curve through
// the waypoints.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/TweenPath.h"

using namespace pw;

namespace {

TweenPath Built(std::vector<Vec3> points, PathType type) {
    TweenPath path;
    path.SetWaypoints(points, type);
    path.Begin(points.front());
    return path;
}

}  // namespace

TEST(TweenPath, MeasuresStraightAndCurvedPathsOfKnownLength) {
    EXPECT_NEAR(Built({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, PathType::Linear).Length(), 7.0f, 1e-5f);
    // Catmull-Rom through points on a line stays on the line.
    EXPECT_NEAR(Built({{0, 0, 0}, {0, 0, 4}, {0, 0, 10}}, PathType::CatmullRom).Length(), 10.0f, 1e-4f);
    // A curve through a corner is longer than the corner's chord and shorter than a detour.
    float curved = Built({{0, 0, 0}, {5, 0, 5}, {10, 0, 0}}, PathType::CatmullRom).Length();
    EXPECT_GT(curved, 2 * std::sqrt(50.0f));
    EXPECT_LT(curved, 16.0f);
}

TEST(TweenPath, ProgressFollowsDistanceAndEndsExactlyOnTheLastPoint) {
    TweenPath line = Built({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, PathType::Linear);
    Vec3 half = line.Evaluate(0.5f);  // 3.5 units along
    EXPECT_NEAR(half.x, 3.0f, 1e-4f);
    EXPECT_NEAR(half.y, 0.5f, 1e-4f);
    EXPECT_EQ(line.Evaluate(1.0f), Vec3(3, 4, 0));
    EXPECT_EQ(line.Evaluate(0.0f), Vec3(0, 0, 0));

    TweenPath curve = Built({{0, 0, 0}, {0.3f, 1.7f, 2.1f}, {-4.1f, 3.3f, 7.9f}}, PathType::CatmullRom);
    EXPECT_EQ(curve.Evaluate(1.0f), Vec3(-4.1f, 3.3f, 7.9f));
}

TEST(TweenPath, CatmullRomPassesThroughItsWaypoints) {
    TweenPath curve = Built({{0, 0, 0}, {5, 0, 5}, {10, 0, 0}, {10, 3, 10}}, PathType::CatmullRom);
    for (Vec3 waypoint : {Vec3{5, 0, 5}, Vec3{10, 0, 0}}) {
        float nearest = 1e9f;
        for (int i = 0; i <= 2000; ++i) nearest = std::min(nearest, Vec3::Distance(curve.Evaluate(i / 2000.0f), waypoint));
        EXPECT_LT(nearest, 0.03f);
    }
}

TEST(TweenPath, StartPointEqualToTheFirstWaypointIsNotRepeated) {
    TweenPath path;
    std::vector<Vec3> points{{0, 0, 0}, {0, 0, 5}};
    path.SetWaypoints(points, PathType::CatmullRom);
    path.Begin({0, 0, 0});
    EXPECT_EQ(path.points().size(), 2u);
    path.Begin({0, 0, -5});  // from elsewhere, the path first comes to the first waypoint
    EXPECT_EQ(path.points().size(), 3u);
    EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
}
