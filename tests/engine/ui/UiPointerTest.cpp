// Pointer routing: the topmost element that catches the pointer gets the press and the click.
#include <gtest/gtest.h>

#include "UiTestCanvas.h"

using namespace pw;

namespace {

using Fixture = pwtest::UiTestCanvas;

// Sends simulated presses, moves and releases into a one-canvas test world and checks which
// handler gets them. Press, Move and Release queue one pointer event and then step one frame, so
// the assertions after them see the result of an event the UI has already handled. Buttons are
// placed by their centre in canvas units, and each click adds one to a local counter passed in by
// pointer. A handler has to receive both the press and the release to count a click, and the tests
// vary what lies on top, what lets input through and what vanishes in between.
TEST(UiPointer, LaterSiblingOnTopGetsTheClick) {
    Fixture f;
    int a = 0, b = 0;
    f.MakeButton("A", 500, 500, 300, 200, &a);
    f.MakeButton("B", 550, 500, 300, 200, &b);
    // A spans x 350 to 650 and B spans 400 to 700, so 520 is in both and 380 below is only in A.
    f.Click(520, 500);  // inside both
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    f.Click(380, 500);  // only A
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST(UiPointer, HigherSortingOrderCanvasWinsWhateverTheCreationOrder) {
    Fixture f;
    // The overlay and its button come first, so if creation order decided the winner, Bottom would
    // take the click instead.
    Canvas* overlay = UiBuilder::CreateCanvas("Overlay", 10);
    int top = 0, bottom = 0;
    f.MakeButton("Top", 500, 500, 200, 200, &top, overlay->transform());
    f.MakeButton("Bottom", 500, 500, 200, 200, &bottom);  // created later, on the lower canvas
    f.Click(500, 500);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(bottom, 0);
}

TEST(UiPointer, ClickOnAChildGraphicBubblesUpToTheButton) {
    Fixture f;
    int clicks = 0;
    Button* b = UiBuilder::CreateButton("Play", f.root(), "Play", [&] { ++clicks; });
    RectTransform::Of(b->gameObject())->AnchorAt({0.5f, 0.5f}, {300, 120});
    // With the label catching the pointer, the label is the topmost hit, and the click counts only
    // if it climbs from there to the Button on its parent.
    b->gameObject()->GetComponentInChildren<Text>()->raycastTarget = true;
    // The button is anchored at the middle of the 1080 × 1920 canvas, which is (540, 960).
    f.Click(540, 960);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(f.input().IsPointerOverUI());
}

TEST(UiPointer, PressDraggedOffTheButtonDoesNotClick) {
    Fixture f;
    int clicks = 0;
    Button* b = f.MakeButton("A", 500, 500, 200, 200, &clicks);
    f.Press(500, 500);
    EXPECT_TRUE(b->pressed());
    // The button covers 400 to 600 on both axes, so this point is well outside. The pressed state
    // follows the pointer while the press is held.
    f.Move(900, 1500);
    EXPECT_FALSE(b->pressed());
    f.Move(510, 510);  // back over it: pressed again
    EXPECT_TRUE(b->pressed());
    f.Move(900, 1500);
    // The release position decides the click: the pointer came back once in between, but it ends
    // outside, so nothing is counted.
    f.Release(900, 1500);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->pressed());
    // A press that starts elsewhere and is released over the button does not click either.
    f.Press(900, 1500);
    // The press landed on empty space, so no handler owns it and the release has nobody to click.
    f.Move(500, 500);
    f.Release(500, 500);
    EXPECT_EQ(clicks, 0);
}

TEST(UiPointer, NonInteractableButtonTakesThePressButNeverClicks) {
    Fixture f;
    int clicks = 0;
    Button* b = f.MakeButton("A", 500, 500, 200, 200, &clicks);
    b->interactable = false;
    f.Click(500, 500);
    EXPECT_EQ(clicks, 0);
    // The disabled button still catches the pointer, so the press does not fall through to
    // whatever lies behind the UI.
    EXPECT_TRUE(f.input().IsPointerOverUI());
    b->interactable = true;
    f.Click(500, 500);
    // A total of exactly one shows that the click made while disabled was dropped, not held back
    // until the button was enabled.
    EXPECT_EQ(clicks, 1);
}

TEST(UiPointer, PressAndReleaseBetweenTwoFramesStillClicks) {
    Fixture f;
    int clicks = 0;
    f.MakeButton("A", 500, 500, 200, 200, &clicks);
    // Calls the input directly because the Press helper would step a frame. Both events then wait
    // for the same Step, and reading only the final up or down state would lose the press.
    f.input().PointerDown(500, 500);
    f.input().PointerUp(500, 500);
    f.w.Step();
    EXPECT_EQ(clicks, 1);
}

// One row of the curtain test. In the rows below, lowerButtonClicked is the opposite of
// blocksRaycasts, whatever the other two values are.
struct GroupCase {
    const char* name;
    float alpha;
    bool interactable, blocksRaycasts;
    bool lowerButtonClicked;
};

// A full-screen overlay (an image under a CanvasGroup) above a button: only blocksRaycasts
// decides whether the pointer reaches the button beneath; alpha and interactable do not.
TEST(UiPointer, CanvasGroupBlocksRaycastsDecidesWhetherThePointerPassesThrough) {
    const GroupCase cases[] = {
        {"visible blocking", 1, true, true, false},
        {"invisible blocking curtain", 0, true, true, false},
        {"not interactable but blocking", 1, false, true, false},
        {"faded out, letting input through", 0, false, false, true},
        {"visible, letting input through", 1, true, false, true},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per row keeps the previous row's curtain and click count out of this one.
        Fixture f;
        int clicks = 0;
        f.MakeButton("Below", 500, 500, 200, 200, &clicks);
        // Created after the button under the same root, so it lies on top, and stretching it puts
        // (500, 500) beneath it.
        Image* curtain = UiBuilder::CreateImage("Curtain", f.root(), {}, Color::Black());
        RectTransform::Of(curtain->gameObject())->StretchToParent();
        auto* group = curtain->gameObject()->AddComponent<CanvasGroup>();
        group->alpha = c.alpha;
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocksRaycasts;
        f.Click(500, 500);
        EXPECT_EQ(clicks, c.lowerButtonClicked ? 1 : 0);
    }
}

TEST(UiPointer, ButtonUnderANonInteractableGroupDoesNotClick) {
    Fixture f;
    RectTransform* panel = UiBuilder::CreatePanel("Panel", f.root());
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    int clicks = 0;
    f.MakeButton("A", 500, 500, 200, 200, &clicks, panel->transform());
    // The button's own interactable flag is left alone, so the group above it is the only thing
    // that stops the click.
    group->interactable = false;
    f.Click(500, 500);
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    f.Click(500, 500);
    EXPECT_EQ(clicks, 1);
}

TEST(UiPointer, HiddenPanelsAndDisabledGraphicsDoNotCatchThePointer) {
    Fixture f;
    int clicks = 0;
    f.MakeButton("Below", 500, 500, 200, 200, &clicks);
    int hiddenClicks = 0;
    Button* hidden = f.MakeButton("Hidden", 500, 500, 200, 200, &hiddenClicks);
    // Hidden was created later at the same place and would win the click if it were active.
    hidden->gameObject()->SetActive(false);
    f.Click(500, 500);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hiddenClicks, 0);
    // The two buttons end at 600, so no active graphic lies under this point and the raycast finds
    // nothing.
    EXPECT_EQ(f.ui().Raycast({900, 1800}), nullptr);
}

// Logs the order of the pointer events and sums the drag deltas, so one test can check both the
// sequence and the total distance.
struct DragRecorder : Component, IPointerHandler {
    std::vector<std::string> events;
    Vec2 dragged;
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnDrag(const PointerEventData& e) override {
        events.push_back("drag");
        dragged += e.delta;
    }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
};

TEST(UiPointer, CustomHandlerGetsDownDragUpAndClick) {
    Fixture f;
    Image* area = UiBuilder::CreateImage("Area", f.root());
    // The area covers 0 to 400 on both axes from the bottom-left corner, so the whole drag stays
    // inside it and the release still counts as a click.
    RectTransform::Of(area->gameObject())->AnchorAt({0, 0}, {400, 400});
    auto* rec = area->gameObject()->AddComponent<DragRecorder>();
    f.Press(100, 100);
    f.Move(150, 120);
    f.Move(150, 120);  // no movement, no drag event
    f.Move(200, 140);
    f.Release(200, 140);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "drag", "drag", "up", "click"}));
    // Two moves of (50, 20) add up to (100, 40); the release is at the last position and adds
    // nothing.
    EXPECT_EQ(rec->dragged, Vec2(100, 40));
}

TEST(UiPointer, HandlerDestroyedDuringThePressIsForgotten) {
    Fixture f;
    int clicks = 0;
    Button* b = f.MakeButton("A", 500, 500, 200, 200, &clicks);
    f.Press(500, 500);
    // The pressed object disappears while the pointer is held, so the move and release that follow
    // must not reach it. b must not be used after this line.
    Object::DestroyImmediate(b->gameObject());
    f.Move(510, 500);
    f.Release(510, 500);
    EXPECT_EQ(clicks, 0);
}

TEST(UiPointer, ClickThatDestroysItsOwnPanelIsSafe) {
    Fixture f;
    RectTransform* panel = UiBuilder::CreatePanel("Panel", f.root());
    int clicks = 0;
    Button* close = f.MakeButton("Close", 500, 500, 200, 200, &clicks, panel->transform());
    // A second subscriber beside the counter from MakeButton. It destroys the button's parent, and
    // so the button, while the button's own click is still being delivered.
    close->onClick.Subscribe([&] { Object::DestroyImmediate(panel->gameObject()); });
    f.Click(500, 500);
    EXPECT_EQ(clicks, 1);
    // The panel is gone, so the same point no longer hits a button and the count stays at one.
    f.Click(500, 500);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
