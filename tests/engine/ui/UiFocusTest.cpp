// Keyboard and gamepad focus: arrows move by geometry, Tab by order, Submit clicks, Cancel goes back.
#include <gtest/gtest.h>

#include "UiTestCanvas.h"
#include "engine/ui/BackAction.h"

using namespace pw;

namespace {

// Moves focus with arrows, Next and Previous, then checks that Submit and Cancel reach the right
// control or back action. The four buttons form a square, 400 units between centres, with y
// growing upwards, so the top row is at 1200. They are created in reading order, which is also
// their draw order and thus the order for Next. Each button counts its clicks in its own slot, so
// a test can see which one Submit or a pointer reached. Focus changes take effect at once, with no
// world step.
struct Grid : pwtest::UiTestCanvas {
    int clicks[4] = {};
    Button* tl = MakeButton("TL", 300, 1200, 200, 100, &clicks[0]);
    Button* tr = MakeButton("TR", 700, 1200, 200, 100, &clicks[1]);
    Button* bl = MakeButton("BL", 300, 800, 200, 100, &clicks[2]);
    Button* br = MakeButton("BR", 700, 800, 200, 100, &clicks[3]);
};

TEST(UiFocus, ArrowsMoveToTheNearestControlInThatDirection) {
    Grid g;
    EXPECT_EQ(g.ui().focused(), nullptr);
    // With no focus there is no place to measure from, so the direction is ignored and draw order
    // decides.
    EXPECT_TRUE(g.ui().Navigate(NavDirection::Right));  // nothing focused: the first control
    EXPECT_EQ(g.ui().focused(), g.tl);
    EXPECT_TRUE(g.tl->focused());
    g.ui().Navigate(NavDirection::Right);
    EXPECT_EQ(g.ui().focused(), g.tr);
    EXPECT_FALSE(g.tl->focused());
    g.ui().Navigate(NavDirection::Down);
    EXPECT_EQ(g.ui().focused(), g.br);
    g.ui().Navigate(NavDirection::Left);
    EXPECT_EQ(g.ui().focused(), g.bl);
    EXPECT_FALSE(g.ui().Navigate(NavDirection::Left));  // nothing further left: focus stays
    EXPECT_EQ(g.ui().focused(), g.bl);
    g.ui().Navigate(NavDirection::Up);
    EXPECT_EQ(g.ui().focused(), g.tl);
}

TEST(UiFocus, NextAndPreviousFollowDrawOrderAndWrap) {
    Grid g;
    g.ui().SetFocus(g.bl);
    g.ui().Navigate(NavDirection::Next);
    EXPECT_EQ(g.ui().focused(), g.br);
    g.ui().Navigate(NavDirection::Next);
    // BR is last in draw order, so Next goes round to the first control, and Previous goes back
    // the same way.
    EXPECT_EQ(g.ui().focused(), g.tl);
    g.ui().Navigate(NavDirection::Previous);
    EXPECT_EQ(g.ui().focused(), g.br);
}

TEST(UiFocus, SkipsControlsThatAreDisabledHiddenOrCovered) {
    Grid g;
    g.tr->interactable = false;
    g.bl->gameObject()->SetActive(false);
    g.ui().SetFocus(g.tl);
    // TR cannot be used and BL is inactive, so a single Next passes over both.
    g.ui().Navigate(NavDirection::Next);
    EXPECT_EQ(g.ui().focused(), g.br);

    // A popup's backdrop covers the grid: only the popup's own button is reachable.
    Image* backdrop = UiBuilder::CreateImage("Backdrop", g.root(), {}, Color(0, 0, 0, 0.5f));
    RectTransform::Of(backdrop->gameObject())->StretchToParent();
    int ok = 0;
    // Must be created after the backdrop: as the later sibling it lies on top and stays reachable.
    Button* popupOk = g.MakeButton("OK", 540, 400, 300, 120, &ok);
    // The focus is on BR, which is now covered. OK lies lower on the screen, yet Up lands on it,
    // because it is the one control left to reach.
    g.ui().Navigate(NavDirection::Up);
    EXPECT_EQ(g.ui().focused(), popupOk);
    // With a single reachable control, wrapping round leads back to the same one.
    g.ui().Navigate(NavDirection::Next);
    EXPECT_EQ(g.ui().focused(), popupOk);
}

TEST(UiFocus, SubmitClicksTheFocusedButton) {
    Grid g;
    EXPECT_FALSE(g.ui().Submit());  // nothing focused
    g.ui().SetFocus(g.br);
    EXPECT_TRUE(g.ui().Submit());
    EXPECT_EQ(g.clicks[3], 1);
    g.br->interactable = false;
    // The button keeps no right to be clicked from having been focused while it was usable; the
    // state is checked at each Submit.
    EXPECT_FALSE(g.ui().Submit());
    EXPECT_EQ(g.clicks[3], 1);
}

TEST(UiFocus, SubmitDoesNotReachUnderAPanelThatCoversTheFocus) {
    Grid g;
    g.ui().SetFocus(g.br);
    Image* backdrop = UiBuilder::CreateImage("Backdrop", g.root(), {}, Color(0, 0, 0, 0.5f));
    RectTransform::Of(backdrop->gameObject())->StretchToParent();
    int ok = 0;
    Button* popupOk = g.MakeButton("OK", 540, 400, 300, 120, &ok);
    // Returns true although nothing is clicked: this call only moves the focus off the covered
    // button to one that can be reached. It takes a second Submit to click it.
    EXPECT_TRUE(g.ui().Submit());
    EXPECT_EQ(g.clicks[3], 0) << "the covered button";
    EXPECT_EQ(g.ui().focused(), popupOk);
    EXPECT_TRUE(g.ui().Submit());
    EXPECT_EQ(ok, 1);
}

TEST(UiFocus, KeysLeaveAControlThatIsNotNavigableButThePointerPressesIt) {
    Grid g;
    g.tl->navigable = false;
    EXPECT_TRUE(g.ui().Navigate(NavDirection::Down));
    EXPECT_EQ(g.ui().focused(), g.tr) << "the first control the keys reach";
    g.ui().Navigate(NavDirection::Left);
    EXPECT_EQ(g.ui().focused(), g.bl) << "left of TR is TL, left out, so the nearest is BL";
    // Four steps go all the way round the three remaining controls and one further, so a wrap onto
    // TL would show.
    for (int i = 0; i < 4; ++i) {
        g.ui().Navigate(NavDirection::Next);
        EXPECT_NE(g.ui().focused(), g.tl);
    }
    // Being left out of key navigation is separate from being usable: the pointer still clicks it.
    g.Click(300, 1200);
    EXPECT_EQ(g.clicks[0], 1);
}

TEST(UiFocus, PointerPressElsewhereDropsKeyboardFocus) {
    Grid g;
    g.ui().SetFocus(g.tl);
    // The point lies outside all four buttons, so the press has no new control to give the focus
    // to.
    g.Click(50, 50);
    EXPECT_EQ(g.ui().focused(), nullptr);
    EXPECT_FALSE(g.tl->focused());
}

TEST(UiFocus, CancelRunsTheTopmostVisibleBackAction) {
    pwtest::UiTestCanvas f;
    std::vector<std::string> ran;
    RectTransform* home = UiBuilder::CreatePanel("Home", f.root());
    home->gameObject()->AddComponent<BackAction>([&] { ran.push_back("home"); });
    RectTransform* shop = UiBuilder::CreatePanel("Shop", f.root());
    shop->gameObject()->AddComponent<BackAction>([&] { ran.push_back("shop"); });
    Canvas* overlay = UiBuilder::CreateCanvas("Ad", 100);
    overlay->gameObject()->AddComponent<BackAction>([&] { ran.push_back("ad"); });
    overlay->gameObject()->SetActive(false);

    // Shop is the later sibling, so it lies above Home and its action runs alone; the call stops
    // at the first action it finds.
    EXPECT_TRUE(f.ui().Cancel());
    shop->gameObject()->SetActive(false);
    EXPECT_TRUE(f.ui().Cancel());
    // The overlay's order of 100 puts it above the test canvas, ahead of Home.
    overlay->gameObject()->SetActive(true);  // the overlay canvas sits above everything
    EXPECT_TRUE(f.ui().Cancel());
    overlay->gameObject()->SetActive(false);
    home->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;  // faded out: not visible
    // Home's object is still active, but a group alpha of 0 counts as hidden, and with no other
    // candidate Cancel reports that it did nothing.
    EXPECT_FALSE(f.ui().Cancel());
    EXPECT_EQ(ran, (std::vector<std::string>{"shop", "home", "ad"}));
}

TEST(UiFocus, BackActionThatDestroysItsPanelIsSafe) {
    pwtest::UiTestCanvas f;
    RectTransform* popup = UiBuilder::CreatePanel("Popup", f.root());
    int runs = 0;
    popup->gameObject()->AddComponent<BackAction>([&] {
        ++runs;
        // Destroys the object that holds the action while that action is running, so Cancel must
        // not use the component once the callback returns. The second Cancel finds no action left.
        Object::DestroyImmediate(popup->gameObject());
    });
    EXPECT_TRUE(f.ui().Cancel());
    EXPECT_FALSE(f.ui().Cancel());
    EXPECT_EQ(runs, 1);
}

}  // namespace
