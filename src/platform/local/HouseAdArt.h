#pragma once
// The house ads' creatives, drawn from shapes and text only: promos for our own products
// ("Pelliwick Winter Pass" and friends) on a full-screen card, a bottom strip and a box.
#include <string>

#include "platform/services/AdTypes.h"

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

    // A bottom strip (collapsible: taller, with a collapse control that shrinks it to a strip).
    static Canvas* BuildBanner(const std::string& name, int promo, bool collapsible);
    // A medium rectangle above the banner's place.
    static Canvas* BuildMrec(const std::string& name, int promo);
    // The full-screen card's artwork under parent (background, title, tag line, shapes); returns
    // the promo's two texts, so a card can be shown again with another promo.
    struct CardTexts {
        Text* title;
        Text* line;
    };
    static CardTexts BuildFullScreenCard(Transform* parent, AdFormat format, int promo);
};

}  // namespace pw
