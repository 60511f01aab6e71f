/*
 * Builds the ads as trees of images and texts, with the wording taken from kPromos by index.
 * BuildMrec goes through StripCanvas, while BuildBanner lays out its own strip because it has to
 * take taps and may collapse. BuildFullScreenCard draws under a parent it is given and hands back
 * its texts. Anchors are fractions of the parent, and sizes and offsets are canvas units.
 */
#include "engine/local/HouseAdArt.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/UiBuilder.h"

namespace pw {

namespace {

// PromoAt takes its count from this array, so a new entry joins the rotation with no other change.
constexpr HouseAdArt::Promo kPromos[] = {
    {"Pelliwick Winter Pass", "Every skin, no waiting - all season long"},
    {"Snowball Rally", "Race your friends down the glacier"},
    {"Frosty Island Builder", "Build bridges, win coins, rule the ice"},
};

const Color kIce = Color::FromBytes(170, 220, 255);
const Color kNight = Color::FromBytes(18, 40, 82);
const Color kLava = Color::FromBytes(255, 122, 40);

// The spots are offsets from the parent's centre as fractions of its size: (-0.30, 0.18) anchors
// at (0.20, 0.68). Only the sizes follow scale, so at 2.2 the first ball is 264 units wide.
void Snowballs(Transform* parent, float scale) {
    const float sizes[] = {120, 80, 56};
    const Vec2 spots[] = {{-0.30f, 0.18f}, {0.28f, 0.26f}, {0.05f, 0.34f}};
    // The count must match both arrays above, which share the index.
    for (int i = 0; i < 3; ++i) {
        Image* ball = UiBuilder::CreateImage("Snowball", parent, Sprite::CircleShape(), Color::White());
        RectTransform::Of(ball->gameObject())
            ->AnchorAt({0.5f + spots[i].x, 0.5f + spots[i].y}, {sizes[i] * scale, sizes[i] * scale});
        // A ball is decoration and must not take a press meant for what it covers.
        ball->raycastTarget = false;
    }
}

Canvas* StripCanvas(const std::string& name, Vec2 size, float bottom, int promoIndex, int titleSize) {
    Canvas* canvas = UiBuilder::CreateCanvas(name, HouseAdArt::kBannerOrder);
    Transform* root = canvas->gameObject()->transform();
    const HouseAdArt::Promo& promo = HouseAdArt::PromoAt(promoIndex);
    Image* back = UiBuilder::CreateImage("Background", root, Sprite::GradientTo(kIce), kNight);
    RectTransform::Of(back->gameObject())->AnchorAt({0.5f, 0}, size, {0, bottom});
    Transform* box = back->gameObject()->transform();
    Text* title = UiBuilder::CreateText("Title", box, promo.title, titleSize, Color::White());
    // The margins run left, bottom, right, top. In a box 750 high the title spans 337.5 to 742 and
    // the line below spans 8 to 337.5, so the two meet without overlapping.
    RectTransform::Of(title->gameObject())->StretchToParent(24, size.y * 0.45f, 24, 8);
    title->fontStyle = FontStyle::Bold;
    title->bestFit = true;
    // Best fit may shrink a long title, and this keeps it from growing past the requested size.
    title->maxSize = titleSize;
    // Integer arithmetic: a title size of 80 gives 53.
    Text* line = UiBuilder::CreateText("Line", box, promo.line, titleSize * 2 / 3, kNight);
    RectTransform::Of(line->gameObject())->StretchToParent(24, 8, 24, size.y * 0.55f);
    line->bestFit = true;
    line->maxSize = titleSize * 2 / 3;
    Text* tag = UiBuilder::CreateText("AdTag", box, "Ad", 28, kLava);
    RectTransform::Of(tag->gameObject())->AnchorAt({0, 1}, {60, 36}, {36, -22});
    return canvas;
}

}  // namespace

// Accepts any index, negative ones included. With three promos, 7 gives entry 1; for -1 the
// remainder is -1, and adding 3 turns it into entry 2.
const HouseAdArt::Promo& HouseAdArt::PromoAt(int index) {
    const int n = int(std::size(kPromos));
    return kPromos[((index % n) + n) % n];
}

Canvas* HouseAdArt::BuildBanner(const std::string& name, int promoIndex, const BannerShape& shape,
                                std::function<void()> onTap) {
    // An expanded height below the normal one is ignored: 162 with 270 opens at 270, but 162 with
    // 100 stays at 162.
    const float tall = shape.collapsible ? std::max(shape.expandedHeight, shape.height) : shape.height;
    Canvas* canvas = UiBuilder::CreateCanvas(name, kBannerOrder);
    Transform* root = canvas->gameObject()->transform();
    const Promo& promo = PromoAt(promoIndex);
    // The strip itself lets the finger through: a drag that starts on its empty edge steers the
    // game; only the promo in the middle takes a tap.
    Image* back = UiBuilder::CreateImage("Background", root, Sprite::GradientTo(kIce), kNight);
    back->raycastTarget = false;
    Ref<RectTransform> strip = RectTransform::Of(back->gameObject());
    strip->AnchorAt({0.5f, 0}, {1080, tall});
    Transform* box = back->gameObject()->transform();
    // The button has no label of its own, because the title and line are added as its children.
    Button* card = UiBuilder::CreateButton("Promo", box, "", std::move(onTap), {});
    card->navigable = false;  // the arrow keys stay with the game
    // Fully transparent, so the strip's gradient shows through while the button keeps its image.
    card->GetComponent<Image>()->color = Color(1, 1, 1, 0);
    // Leaves 780 of the 1080 units for the promo, with 150 free on each side.
    RectTransform::Of(card->gameObject())->StretchToParent(kBannerEdge, 0, kBannerEdge, 0);
    Transform* content = card->gameObject()->transform();
    Text* title = UiBuilder::CreateText("Title", content, promo.title, 52, Color::White());
    title->fontStyle = FontStyle::Bold;
    title->bestFit = true;
    title->maxSize = 52;
    Text* line = UiBuilder::CreateText("Line", content, promo.line, 36, kNight);
    line->bestFit = true;
    line->maxSize = 36;
    // Held as Ref because the layout lambda outlives this function inside the collapse handler and
    // tests both before using them.
    Ref<RectTransform> titleRect = RectTransform::Of(title->gameObject());
    Ref<GameObject> lineObject = line->gameObject();
    RectTransform::Of(line->gameObject())->StretchToParent(0, 8, 0, tall * 0.55f);
    Text* tag = UiBuilder::CreateText("AdTag", box, "Ad", 28, kLava);
    tag->alignment = TextAnchor::MiddleLeft;
    RectTransform::Of(tag->gameObject())->AnchorAt({0, 1}, {60, 36}, {40, -24});
    // Tall, the title sits over the tag line; at the strip's own height the title fills it.
    auto layOut = [titleRect, lineObject](float height, bool withLine) {
        if (titleRect) titleRect->StretchToParent(0, withLine ? height * 0.45f : 8, 0, 8);
        if (lineObject) lineObject->SetActive(withLine);
    };
    // The line needs at least 200 units: a strip of 270 shows title and line, one of 162 the title
    // alone.
    layOut(tall, tall >= 2 * kBannerLineHeight);
    // No control is made when collapsing would not change the height.
    if (shape.collapsible && tall > shape.height) {
        Button* collapse = UiBuilder::CreateButton("Collapse", box, "v", {}, Sprite::CircleShape());
        collapse->navigable = false;
        RectTransform::Of(collapse->gameObject())->AnchorAt({1, 1}, {64, 64}, {-56, -40});
        Ref<GameObject> button = collapse->gameObject();
        const float low = shape.height;
        // Captures by value, as the locals are gone by the time of the tap. Going from 270 to 162
        // shrinks the strip, hides the line, gives the title the full height and removes the
        // control, so the strip does not open again.
        collapse->onClick.Subscribe([strip, button, layOut, low] {
            if (strip) strip->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, low);
            layOut(low, low >= 2 * kBannerLineHeight);
            if (button) button->SetActive(false);
        });
    }
    return canvas;
}

Canvas* HouseAdArt::BuildMrec(const std::string& name, int promo) {
    Canvas* canvas = StripCanvas(name, {900, 750}, 190, promo, 80);
    // Child 0 is the Background that StripCanvas puts under the root. The balls are placed by
    // fractions of it, so an object created ahead of it would shift them to the wrong parent.
    Snowballs(canvas->gameObject()->transform()->GetChild(0), 1.2f);
    return canvas;
}

HouseAdArt::CardTexts HouseAdArt::BuildFullScreenCard(Transform* parent, AdFormat format, int promoIndex,
                                                      const HouseAdText& words) {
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
    // Tag text and font both come from words, so they have to be applied together when the
    // language changes.
    Text* tag = UiBuilder::CreateText("AdTag", card, TagText(format, words), 44, kLava);
    words.ApplyFont(*tag);
    tag->bestFit = true;
    // A longer translation may shrink to 24 to fit its box, but no further.
    tag->minSize = 24;
    tag->maxSize = 44;
    // Under the close control's row, so a long word in another language never runs beneath it.
    RectTransform::Of(tag->gameObject())->AnchorAt({0, 1}, {620, 80}, {340, -200});
    tag->alignment = TextAnchor::MiddleLeft;
    // The texts belong to the card's objects, so these pointers are good only as long as the card
    // exists.
    return {title, line, tag};
}

// Formats other than Rewarded and AppOpen share the plain label.
std::string HouseAdArt::TagText(AdFormat format, const HouseAdText& words) {
    return format == AdFormat::Rewarded  ? words.Get("ad_rewarded", "Rewarded ad")
           : format == AdFormat::AppOpen ? words.Get("ad_app_open", "Welcome")
                                         : words.Get("ad_label", "Ad");
}

}  // namespace pw
