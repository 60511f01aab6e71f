/*
 * Checks, without opening a window, which quads count as reaching a 540 by 960 screen, from an
 * origin corner and two edge vectors that may be turned or collapsed.
 */
#include <gtest/gtest.h>

#include "desktop/ui/UiShapeDrawer.h"

namespace pw {
namespace {

UiQuad QuadAt(Vec2 origin, Vec2 axisX, Vec2 axisY) {
    UiQuad q;
    q.origin = origin;
    q.axisX = axisX;
    q.axisY = axisY;
    return q;
}

TEST(UiQuad, OnlyQuadsThatReachTheScreenAreDrawn) {
    struct Case {
        const char* what;
        UiQuad quad;
        bool drawn;
    };
    // With y growing upwards, a left edge at -60 plus a width of 50 ends at -10, off the screen,
    // while -40 ends at 10, on it. The turned quad's corner at (-30 + 40, -30 + 40) = (10, 10) is
    // inside.
    const Case cases[] = {
        {"inside", QuadAt({10, 10}, {50, 0}, {0, 20}), true},
        {"over the left edge", QuadAt({-40, 10}, {50, 0}, {0, 20}), true},
        {"over the top edge", QuadAt({10, 950}, {50, 0}, {0, 20}), true},
        {"left of the screen", QuadAt({-60, 10}, {50, 0}, {0, 20}), false},
        {"above the screen", QuadAt({10, 961}, {50, 0}, {0, 20}), false},
        {"far below (a label behind the camera)", QuadAt({416, -8925}, {385, 0}, {0, 274}), false},
        {"shrunk to nothing", QuadAt({300, 459}, {0, 0}, {0, 0}), false},
        {"flattened to a line", QuadAt({300, 459}, {40, 0}, {80, 0}), false},
        {"turned, one corner in", QuadAt({-30, -30}, {40, 40}, {-40, 40}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.quad.Covers(540, 960), c.drawn) << c.what;
}

}  // namespace
}  // namespace pw
