/*
 * Builds the ad widgets from gradients, circles and text. The banner and the box both start from
 * StripCanvas, which makes a canvas with one background panel under its root; the builders then
 * reach that panel through GetChild(0) to add their extras. The full-screen card makes no canvas
 * of its own and hangs its panel under the caller's parent. Each of them picks its promo through
 * PromoAt, so an index outside the table is fine.
 */
#include "platform/local/HouseAdArt.h"

#include "platform/core/Runtime.h"
#include "platform/ui/UiBuilder.h"

namespace pw {

namespace {

constexpr HouseAdArt::Promo kPromos[] = {
    {"Pelliwick Winter Pass", "Every skin, no waiting - all season long"},
    {"Snowball Rally", "Race your friends down the glacier"},
    {"Frosty Island Builder", "Build bridges, win coins, rule the ice"},
};

const Color kIce = Color::FromBytes(170, 220, 255);
const Color kNight = Color::FromBytes(18, 40, 82);
const Color kLava = Color::FromBytes(255, 122, 40);

void Snowballs(Transform* parent, float scale) {
    const float sizes[] = {120, 80, 56};
    const Vec2 spots[] = {{-0.30f, 0.18f}, {0.28f, 0.26f}, {0.05f, 0.34f}};
    for (int i = 0; i < 3; ++i) {
        Image* ball = UiBuilder::CreateImage("Snowball", parent, Sprite::CircleShape(), Color::White());
        RectTransform::Of(ball->gameObject())
            ->AnchorAt({0.5f + spots[i].x, 0.5f + spots[i].y}, {sizes[i] * scale, sizes[i] * scale});
        ball->raycastTarget = false;
    }
}

// Adds the background as the root's first child, which the callers' GetChild(0) depends on.
// titleSize is an upper limit, since best fit may shrink the text; the second line gets two thirds
// in whole numbers, so 52 gives 34.
Canvas* StripCanvas(const std::string& name, Vec2 size, float bottom, int promoIndex, int titleSize) {
    Canvas* canvas = UiBuilder::CreateCanvas(name, HouseAdArt::kBannerOrder);
    Transform* root = canvas->gameObject()->transform();
    const HouseAdArt::Promo& promo = HouseAdArt::PromoAt(promoIndex);
    Image* back = UiBuilder::CreateImage("Background", root, Sprite::GradientTo(kIce), kNight);
    RectTransform::Of(back->gameObject())->AnchorAt({0.5f, 0}, size, {0, bottom});
    Transform* box = back->gameObject()->transform();
    Text* title = UiBuilder::CreateText("Title", box, promo.title, titleSize, Color::White());
    // The title's 45% inset and the line's 55% inset add up to the full height, so the two boxes
    // meet without overlapping: 76.5 + 93.5 for a 170 strip.
    RectTransform::Of(title->gameObject())->StretchToParent(24, size.y * 0.45f, 24, 8);
    title->fontStyle = FontStyle::Bold;
    title->bestFit = true;
    title->maxSize = titleSize;
    Text* line = UiBuilder::CreateText("Line", box, promo.line, titleSize * 2 / 3, kNight);
    RectTransform::Of(line->gameObject())->StretchToParent(24, 8, 24, size.y * 0.55f);
    line->bestFit = true;
    line->maxSize = titleSize * 2 / 3;
    Text* tag = UiBuilder::CreateText("AdTag", box, "Ad", 28, kLava);
    RectTransform::Of(tag->gameObject())->AnchorAt({0, 1}, {60, 36}, {36, -22});
    return canvas;
}

}  // namespace

const HouseAdArt::Promo& HouseAdArt::PromoAt(int index) {
    const int n = int(std::size(kPromos));
    // In C++ the remainder of a negative number is negative, hence the second step: -1 gives -1,
    // then 2, the last promo, while 4 gives 1.
    return kPromos[((index % n) + n) % n];
}

Canvas* HouseAdArt::BuildBanner(const std::string& name, int promo, bool collapsible) {
    Canvas* canvas = StripCanvas(name, {1080, collapsible ? 420.f : 170.f}, 0, promo, collapsible ? 72 : 52);
    if (collapsible) {
        // The button hangs under the background panel, not the canvas root, so it is placed
        // against the strip's own corner.
        Transform* back = canvas->gameObject()->transform()->GetChild(0);
        Button* collapse = UiBuilder::CreateButton("Collapse", back, "v", {}, Sprite::CircleShape());
        collapse->navigable = false;  // the arrow keys stay with the game (they steer a match)
        RectTransform::Of(collapse->gameObject())->AnchorAt({1, 1}, {72, 72}, {-50, -50});
        Ref<RectTransform> strip = RectTransform::Of(back->gameObject());
        Ref<GameObject> button = collapse->gameObject();
        // The handler runs long after this function returns, so it keeps its own Refs and tests
        // each one before use. A click leaves the strip at 170, the plain banner's height, and
        // hides the button.
        collapse->onClick.Subscribe([strip, button] {
            if (strip) strip->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 170);
            if (button) button->SetActive(false);
        });
    }
    return canvas;
}

// Starting 190 up leaves a gap of 20 above a plain 170 banner.
Canvas* HouseAdArt::BuildMrec(const std::string& name, int promo) {
    Canvas* canvas = StripCanvas(name, {900, 750}, 190, promo, 80);
    Snowballs(canvas->gameObject()->transform()->GetChild(0), 1.2f);
    return canvas;
}

// The format changes only the tag's wording; a format other than Rewarded or AppOpen gets the
// plain "Ad".
HouseAdArt::CardTexts HouseAdArt::BuildFullScreenCard(Transform* parent, AdFormat format, int promoIndex) {
    const Promo& promo = PromoAt(promoIndex);
    Image* back = UiBuilder::CreateImage("Background", parent, Sprite::GradientTo(kIce), kNight);
    RectTransform::Of(back->gameObject())->StretchToParent();
    Transform* card = back->gameObject()->transform();
    Snowballs(card, 2.2f);
    Text* title = UiBuilder::CreateText("Title", card, promo.title, 88, Color::White());
    RectTransform::Of(title->gameObject())->AnchorAt({0.5f, 0.5f}, {1000, 240}, {0, 120});
    title->fontStyle = FontStyle::Bold;
    title->outline = true;
    Text* line = UiBuilder::CreateText("Line", card, promo.line, 52, kNight);
    RectTransform::Of(line->gameObject())->AnchorAt({0.5f, 0.5f}, {960, 200}, {0, -100});
    const char* kind = format == AdFormat::Rewarded ? "Rewarded ad" : format == AdFormat::AppOpen ? "Welcome back" : "Ad";
    Text* tag = UiBuilder::CreateText("AdTag", card, kind, 44, kLava);
    RectTransform::Of(tag->gameObject())->AnchorAt({0, 1}, {420, 80}, {240, -80});
    tag->alignment = TextAnchor::MiddleLeft;
    return {title, line};
}

}  // namespace pw
