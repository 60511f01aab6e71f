#pragma once
// The house ads' creatives, drawn from shapes and text only: promos for our own products
// ("Pelliwick Winter Pass" and friends) on a full-screen card, a bottom strip and a box.
#include <functional>
#include <string>

#include "engine/local/HouseAdText.h"
#include "engine/services/AdTypes.h"

namespace pw {

class Canvas;
class Text;
class Transform;

class HouseAdArt {
public:
    // Sorting orders above every game canvas: full-screen ads over banners over the game.
    static constexpr int kFullScreenOrder = 32000;
    static constexpr int kBannerOrder = 31000;

    struct Promo {
        const char* title;
        const char* line;
    };
    static const Promo& PromoAt(int index);

    // A banner's heights in canvas units (1080 across): its own, and when collapsible the
    // taller one it opens at, with a control that brings it down to its own.
    struct BannerShape {
        float height = 162;
        bool collapsible = false;
        float expandedHeight = 270;
    };
    // The strip's empty edges, each side of the promo, in canvas units.
    static constexpr float kBannerEdge = 150;
    // Below twice this height the strip shows its title only.
    static constexpr float kBannerLineHeight = 100;
    // A bottom strip; a tap on its promo calls onTap, the rest lets the finger through.
    static Canvas* BuildBanner(const std::string& name, int promo, const BannerShape& shape,
                               std::function<void()> onTap);
    // A medium rectangle above the banner's place.
    static Canvas* BuildMrec(const std::string& name, int promo);
    // The full-screen card's artwork under parent (background, title, tag line, shapes); returns
    // its texts, so a card can be shown again with another promo.
    struct CardTexts {
        Text* title;
        Text* line;
        Text* tag;
    };
    static CardTexts BuildFullScreenCard(Transform* parent, AdFormat format, int promo, const HouseAdText& words);
    // The card's tag in the app's language. The app-open greeting is the app's to word: a new
    // player is welcomed, not welcomed back.
    static std::string TagText(AdFormat format, const HouseAdText& words);
};

}  // namespace pw
