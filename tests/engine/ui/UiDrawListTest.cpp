// The draw list: canvases by sortingOrder, depth-first within one, final colours and rects.
#include <gtest/gtest.h>

#include "UiTestCanvas.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasGroup.h"

using namespace pw;

namespace {

// Builds small canvases, collects their draw list and checks which graphics are in it, in what
// order, and with what colour, rectangle and focus mark. Collecting replaces the contents of the
// vector, so the tests call it again after each change and read the new state without a world
// step. Items come back to front: a later one is drawn over an earlier one. The helper reduces a
// list to object names, which lets a test compare order and absence in one go.
std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
    std::vector<std::string> out;
    for (auto& i : items) out.push_back(i.graphic->gameObject()->name);
    return out;
}

TEST(UiDrawList, CanvasesBySortingOrderThenDepthFirstInSiblingOrder) {
    pwtest::UiTestCanvas f;
    // Created first but with the higher order, so creation order alone would put its image in the
    // wrong place.
    Canvas* overlay = UiBuilder::CreateCanvas("Overlay", 5);  // created before the game's panels
    UiBuilder::CreateImage("ad", overlay->transform());
    Image* panel = UiBuilder::CreateImage("panel", f.root());
    UiBuilder::CreateText("title", panel->transform(), "Level 1");
    Image* icon = UiBuilder::CreateImage("icon", panel->transform());
    UiBuilder::CreateImage("badge", icon->transform());
    UiBuilder::CreateImage("footer", f.root());
    // An inactive object and a disabled graphic on an active object are both left out of the list.
    UiBuilder::CreateImage("hidden", f.root())->gameObject()->SetActive(false);
    UiBuilder::CreateImage("off", f.root())->SetEnabled(false);

    std::vector<UiDrawItem> items;
    f.ui().CollectDrawList(items);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"panel", "title", "icon", "badge", "footer", "ad"}));
    // An item points to its text or its image, and the other pointer stays null; a reader can tell
    // the kind from that.
    EXPECT_NE(items[1].text, nullptr);
    EXPECT_EQ(items[1].image, nullptr);
    EXPECT_EQ(items[1].text->text, "Level 1");

    overlay->sortingOrder = -1;
    // The icon moves together with its child, so the badge also comes before the title.
    icon->transform()->SetAsFirstSibling();
    f.ui().CollectDrawList(items);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"ad", "panel", "icon", "badge", "title", "footer"}));
}

TEST(UiDrawList, AlphaMultipliesThroughCanvasGroups) {
    pwtest::UiTestCanvas f;
    RectTransform* outer = UiBuilder::CreatePanel("outer", f.root());
    outer->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* inner = UiBuilder::CreatePanel("inner", outer->transform());
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    UiBuilder::CreateImage("img", inner->transform(), {}, Color(1, 0, 0, 0.8f));
    UiBuilder::CreateImage("direct", outer->transform(), {}, Color(0, 1, 0, 1));

    std::vector<UiDrawItem> items;
    f.ui().CollectDrawList(items);
    ASSERT_EQ(items.size(), 2u);
    // Own alpha times both groups: 0.8 × 0.5 × 0.5 = 0.2. The image directly in the outer panel
    // gets 1 × 0.5.
    EXPECT_NEAR(items[0].color.a, 0.2f, 1e-6f);
    EXPECT_EQ(items[0].color.r, 1);
    EXPECT_NEAR(items[1].color.a, 0.5f, 1e-6f);

    innerGroup->ignoreParentGroups = true;
    f.ui().CollectDrawList(items);
    // The outer group no longer counts, which leaves 0.8 × 0.5.
    EXPECT_NEAR(items[0].color.a, 0.4f, 1e-6f);

    innerGroup->alpha = 0;  // nothing to draw
    f.ui().CollectDrawList(items);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"direct"}));
}

TEST(UiDrawList, ScreenRectsScaleAndButtonsShowTheirState) {
    pwtest::UiTestCanvas f;
    Screen::SetSize(540, 960);
    int clicks = 0;
    Button* b = f.MakeButton("B", 540, 960, 200, 100, &clicks);
    b->targetGraphic->color = Color(0.5f, 1, 1, 1);
    Image* logo = UiBuilder::CreateImage("logo", f.root(), Sprite::NamedIcon("logo", {200, 100}));
    RectTransform::Of(logo->gameObject())->AnchorAt({0, 0}, {400, 400});
    logo->preserveAspect = true;

    std::vector<UiDrawItem> items;
    f.ui().CollectDrawList(items);
    ASSERT_EQ(items.size(), 2u);
    // The button spans 440..640 × 910..1010 in canvas units; at scale 0.5 its corner is (220, 455)
    // and its size 100 × 50.
    EXPECT_EQ(items[0].screenRect, (Rect{220, 455, 100, 50}));
    EXPECT_FLOAT_EQ(items[0].scale, 0.5f);
    EXPECT_EQ(items[0].color, Color(0.5f, 1, 1, 1));
    // The element keeps its full square of 200 pixels, while the 2:1 sprite fills the width, is
    // 100 high, and leaves 50 above and below.
    EXPECT_EQ(items[1].elementRect, (Rect{0, 0, 200, 200}));
    EXPECT_EQ(items[1].screenRect, (Rect{0, 50, 200, 100}));  // fitted, centred

    // Presses are given in screen pixels, so the button's centre (540, 960) is hit at half of
    // that.
    f.Press(270, 480);
    f.ui().CollectDrawList(items);
    // The pressed tint multiplies the graphic's own colour instead of replacing it: 0.5 × 0.78 =
    // 0.39.
    EXPECT_NEAR(items[0].color.r, 0.5f * 0.78f, 1e-6f);
    f.Release(270, 480);
    EXPECT_EQ(clicks, 1);

    f.ui().SetFocus(b);
    // Disabling neither removes the button from the list nor takes its focus; it only fades it.
    b->interactable = false;
    f.ui().CollectDrawList(items);
    EXPECT_TRUE(items[0].focused);
    EXPECT_NEAR(items[0].color.a, 0.5f, 1e-6f);  // disabled tint
}

TEST(UiDrawList, AFocusedSeeThroughButtonIsListedForItsOutlineUnlessItsPanelIsFadedOut) {
    pwtest::UiTestCanvas f;
    int clicks = 0;
    Button* text = f.MakeButton("NoThanks", 540, 300, 400, 100, &clicks);
    // Fully transparent, so this graphic gives the list nothing to show by itself; only focus can
    // bring it in.
    text->targetGraphic->color = Color::Clear();
    std::vector<UiDrawItem> items;
    f.ui().CollectDrawList(items);
    EXPECT_TRUE(items.empty()) << "nothing to draw while unfocused";
    f.ui().SetFocus(text);
    f.ui().CollectDrawList(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].focused);
    text->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    f.ui().CollectDrawList(items);
    ASSERT_EQ(items.size(), 1u);
    // The item's own colour has alpha 0, so the fade of the panel has to travel separately for the
    // outline to use it.
    EXPECT_FLOAT_EQ(items[0].groupAlpha, 0.5f);
    text->GetComponent<CanvasGroup>()->alpha = 0;
    f.ui().CollectDrawList(items);
    EXPECT_TRUE(items.empty());
}

TEST(UiDrawList, TheFocusOutlineGoesUnderAPanelThatCoversTheControlButNotUnderItsOwnParts) {
    pwtest::UiTestCanvas f;
    int clicks = 0;
    Button* play = f.MakeButton("Play", 540, 700, 400, 150, &clicks);
    Image* icon = UiBuilder::CreateImage("Icon", play->transform());
    // The icon covers the whole button and is drawn after it, yet as a child it must not count as
    // a cover.
    RectTransform::Of(icon->gameObject())->StretchToParent();
    f.ui().SetFocus(play);
    std::vector<UiDrawItem> items;
    f.ui().CollectDrawList(items);
    ASSERT_FALSE(items.empty());
    EXPECT_TRUE(items[0].focused) << "its own icon does not cover it";

    Image* dim = UiBuilder::CreateImage("Dim", f.root(), {}, Color(0, 0, 0, 0.5f));
    RectTransform::Of(dim->gameObject())->StretchToParent();
    f.ui().CollectDrawList(items);
    EXPECT_FALSE(items[0].focused) << "under a popup's backdrop";
    // The panel still looks the same and still lies on top; whether it takes presses decides if it
    // covers the control.
    dim->raycastTarget = false;  // a tint the presses go through
    f.ui().CollectDrawList(items);
    EXPECT_TRUE(items[0].focused);
}

TEST(UiDrawList, ReusedVectorDoesNotGrowOnceFilled) {
    pwtest::UiTestCanvas f;
    for (int i = 0; i < 20; ++i) UiBuilder::CreateImage("img", f.root());
    std::vector<UiDrawItem> items;
    f.ui().CollectDrawList(items);
    // An unchanged address and capacity show that later calls fill the same storage, with no
    // allocation for the vector in each frame. The size check rules out items piling up.
    const UiDrawItem* data = items.data();
    size_t capacity = items.capacity();
    for (int i = 0; i < 5; ++i) f.ui().CollectDrawList(items);
    EXPECT_EQ(items.data(), data);
    EXPECT_EQ(items.capacity(), capacity);
    EXPECT_EQ(items.size(), 20u);
}

}  // namespace
