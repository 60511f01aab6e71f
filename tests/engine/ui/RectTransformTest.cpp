// Layout of rect transforms from anchors, pivot, anchored position and size, and the canvas scale.
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/ui/UiBuilder.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

// Sets anchors, pivot, position and size on rect transforms and compares the resulting rectangles
// with worked values, then does the same for the scale between canvas units and screen pixels. A
// rectangle is given by its lower-left corner, width and height, with y growing upwards. Results
// are read straight after the fields are set, with no world step in between. The canvas is 1080 ×
// 1920 units unless the screen size changes its shape.
void ExpectRect(const Rect& r, float x, float y, float wd, float ht) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, wd, 1e-3f);
    EXPECT_NEAR(r.height, ht, 1e-3f);
}

struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // canvas units on a 1080 × 1920 canvas
};

// Size is the anchor span times the parent's size, plus the size field. The pivot point lies at
// its own fraction of the anchor span, plus the position, and the corner is that point minus pivot
// × size. For the right column: height 1920 - 100 = 1820, pivot point (1080 - 10, 960), corner
// (1070 - 300, 960 - 910) = (770, 50).
const LayoutCase kLayoutCases[] = {
    {"centred fixed", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 1850, 100, 50}},
    {"offset from centre", {.5f, .5f}, {.5f, .5f}, {0, 0}, {-100, 40}, {80, 60}, {440, 1000, 80, 60}},
    {"stretch with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -60}, {20, 30, 1040, 1860}},
    {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 50}, {0, 200}, {0, 50, 1080, 200}},
    {"middle half, pivot top-right", {.25f, .25f}, {.75f, .75f}, {1, 1}, {0, 0}, {0, 0}, {270, 480, 540, 960}},
    {"right column grown", {1, 0}, {1, 1}, {1, .5f}, {-10, 0}, {300, -100}, {770, 50, 300, 1820}},
};

TEST(RectLayout, AnchorsPivotAndSizeGiveTheExpectedCanvasRect) {
    pwtest::TestWorld w;
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = UiBuilder::CreatePanel(c.name, canvas->transform());
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.size;
        ExpectRect(rt->canvasRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

TEST(RectLayout, ChildrenLayOutInTheirParentAndFollowItsScaleAroundThePivot) {
    pwtest::TestWorld w;
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    RectTransform* panel = UiBuilder::CreatePanel("panel", canvas->transform());
    panel->AnchorAt({.5f, .5f}, {400, 200});  // 340..740 × 860..1060
    RectTransform* child = UiBuilder::CreatePanel("child", panel->transform());
    // The insets go left, bottom, right, top: x runs from 340 + 10 to 740 - 30, and y from 860 +
    // 20 to 1060 - 40.
    child->StretchToParent(10, 20, 30, 40);
    ExpectRect(child->canvasRect(), 350, 880, 360, 140);
    EXPECT_NEAR(child->rect().x, -180, 1e-3f);  // relative to its own (centre) pivot
    EXPECT_NEAR(child->rect().height, 140, 1e-3f);

    panel->transform()->SetLocalScale({2, 0.5f, 1});  // around the panel's centre (540, 960)
    ExpectRect(panel->canvasRect(), 140, 910, 800, 100);
    // The child scales about the panel's pivot, not its own: its left edge, 190 left of 540, moves
    // to 380 left, so 160. Its bottom, 80 below 960, moves to 40 below, so 920.
    ExpectRect(child->canvasRect(), 160, 920, 720, 70);
}

TEST(RectLayout, SizeWithCurrentAnchorsCornersAndScreenRect) {
    pwtest::TestWorld w;
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    RectTransform* bar = UiBuilder::CreatePanel("bar", canvas->transform());
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0, 0};
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 120);
    // The anchors already span 1080 units, so a width of 500 is stored as 500 - 1080.
    EXPECT_FLOAT_EQ(bar->sizeDelta.x, -580);
    ExpectRect(bar->canvasRect(), 0, 0, 500, 120);

    std::array<Vec2, 4> corners;
    bar->GetWorldCorners(corners);
    // Corners go clockwise from the bottom left: bottom left, top left, top right, bottom right.
    EXPECT_EQ(corners[0], Vec2(0, 0));
    EXPECT_EQ(corners[1], Vec2(0, 120));
    EXPECT_EQ(corners[2], Vec2(500, 120));
    EXPECT_EQ(corners[3], Vec2(500, 0));

    Screen::SetSize(540, 960);  // scale 0.5: same canvas layout, half the pixels
    ExpectRect(bar->canvasRect(), 0, 0, 500, 120);
    ExpectRect(bar->screenRect(), 0, 0, 250, 60);
    // Pixels are divided by the scale, (125, 30) / 0.5 = (250, 60), then measured from the pivot,
    // which is the canvas origin here.
    Vec2 local = bar->ScreenPointToLocal({125, 30});
    EXPECT_NEAR(local.x, 250, 1e-3f);
    EXPECT_NEAR(local.y, 60, 1e-3f);
}

TEST(RectLayout, SetNativeSizeCollapsesAnchorsToTheSpriteSize) {
    pwtest::TestWorld w;
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    Image* img = UiBuilder::CreateImage("icon", canvas->transform(), Sprite::NamedIcon("gear", {64, 32}));
    RectTransform* rt = RectTransform::Of(img->gameObject());
    // Stretched first, so that a size written without collapsing the anchors would come out as the
    // canvas size plus 64 × 32.
    rt->StretchToParent();
    img->SetNativeSize();
    ExpectRect(rt->rect(), -32, -16, 64, 32);
}

struct ScalerCase {
    float width, height, match, factor;
};

TEST(CanvasScaler, ScaleFollowsTheScreenByMatchWidthOrHeight) {
    // Match 0 gives width / 1080 and match 1 gives height / 1920. Between them the blend is
    // geometric: for 1920 × 1080 at 0.5, √(1.77778 × 0.5625) = 1, where a plain average would give
    // about 1.17.
    const ScalerCase cases[] = {
        {540, 960, 0, 0.5f},       {1080, 1920, 0, 1},       {1080, 1920, 1, 1},
        {1920, 1080, 0, 1.77778f}, {1920, 1080, 1, 0.5625f}, {1920, 1080, 0.5f, 1},
        {1080, 2400, 0, 1},        {1080, 2400, 1, 1.25f},
    };
    CanvasScaler scaler;
    for (const ScalerCase& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.width, c.height), c.factor, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST(CanvasScaler, CanvasRectIsTheScreenInCanvasUnits) {
    pwtest::TestWorld w;
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    Screen::SetSize(1920, 1080);  // wide window, matching width: the canvas is short
    EXPECT_NEAR(canvas->scaleFactor(), 1.77778f, 1e-4f);
    // The width always fills 1080 units when it is the one matched; the height is 1080 / 1.77778 =
    // 607.5.
    ExpectRect(canvas->canvasRect(), 0, 0, 1080, 607.5f);
    Screen::SetSize(0, 100);  // a bogus size is refused
    // A refused size leaves the previous one in force and writes to the log.
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_TRUE(w.log.Contains("[input]"));
}

}  // namespace
