#pragma once
// A UI text: a UTF-8 string in a font family the front-end maps to an installed font, laid out
// in the element's rect. Sizes are canvas units (the front-end multiplies by the scale factor).
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace pw {

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
public:
    std::string text;
    std::string font = "Noto Sans";
    int fontSize = 48;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Wrap at the rect's width; off lets a line run past it.
    bool wrap = true;
    float lineSpacing = 1;
    // Best fit: the front-end picks the largest size in [minSize, maxSize] that fits the rect.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 80;
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineWidth = 3;  // canvas units

    Text() { raycastTarget = false; }  // labels let clicks reach their button
    GraphicKind kind() const override { return GraphicKind::Text; }
};

}  // namespace pw
