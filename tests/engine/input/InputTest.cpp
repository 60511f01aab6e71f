// The pointer model: edges per frame, fingers, and the multi-touch switch.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

struct PointerProbe : Component {
    std::vector<std::string> frames;
    void Update() override {
        Input& in = *Input::Current();
        frames.push_back(std::string(in.GetPointerDown() ? "D" : "") + (in.GetPointer() ? "H" : "") +
                         (in.GetPointerUp() ? "U" : ""));
    }
};

TEST(Input, EdgesFedBetweenFramesLastExactlyOneFrame) {
    pwtest::TestWorld w;
    auto* probe = w.Create("probe")->AddComponent<PointerProbe>();
    Input& in = w.runtime().input();
    in.PointerDown(100, 200);
    w.Step(2);
    in.PointerUp(120, 210);
    w.Step(2);
    in.PointerDown(5, 5);
    in.PointerUp(5, 5);  // a tap within one frame
    w.Step(2);
    EXPECT_EQ(probe->frames, (std::vector<std::string>{"DH", "H", "U", "", "DU", ""}));
    EXPECT_EQ(in.pointerPosition(), Vec2(5, 5));
}

TEST(Input, PositionsAndPressPosition) {
    pwtest::TestWorld w;
    Input& in = w.runtime().input();
    in.PointerMove(10, 20);  // mouse hovering
    EXPECT_EQ(in.pointerPosition(), Vec2(10, 20));
    in.PointerDown(100, 200);
    in.PointerMove(150, 260);
    EXPECT_EQ(in.pressPosition(), Vec2(100, 200));
    EXPECT_EQ(in.pointerPosition(), Vec2(150, 260));
    in.PointerMove(999, 999, 7);  // another finger's move does not move the primary pointer
    EXPECT_EQ(in.pointerPosition(), Vec2(150, 260));
}

TEST(Input, MultiTouchSwitchDecidesWhetherLaterFingersCount) {
    pwtest::TestWorld w;
    Input& in = w.runtime().input();
    in.PointerDown(10, 10, 1);
    in.PointerDown(20, 20, 2);
    EXPECT_EQ(in.touchCount(), 2);
    in.PointerUp(20, 20, 2);  // the second finger lifting does not end the primary press
    EXPECT_TRUE(in.GetPointer());
    in.PointerUp(10, 10, 1);
    EXPECT_FALSE(in.GetPointer());
    EXPECT_EQ(in.touchCount(), 0);

    in.multiTouchEnabled = false;
    in.PointerDown(10, 10, 1);
    in.PointerDown(20, 20, 2);
    EXPECT_EQ(in.touchCount(), 1);
    in.PointerUp(20, 20, 2);  // ignored finger: nothing happens
    EXPECT_TRUE(in.GetPointer());
    in.CancelAll();
    EXPECT_FALSE(in.GetPointer());
    EXPECT_EQ(in.touchCount(), 0);
}

}  // namespace
