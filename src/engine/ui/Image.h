#pragma once
// A UI image: a Sprite shape tinted by the graphic's colour, plain or filled (progress bars,
// radial countdowns).
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace pw {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left/Right; Vertical: Bottom/Top; Radial360: Bottom/Right/Top/Left (where it starts).
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    float fillAmount = 1;  // 0..1, used when type is Filled
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Draw the sprite inside the rect at the sprite's own aspect ratio (centred).
    bool preserveAspect = false;

    GraphicKind kind() const override { return GraphicKind::Image; }
    // Sizes the rect to the sprite's native size (anchors collapse to anchorMin, as in Unity).
    void SetNativeSize();
    void SetFillAmount(float amount);
};

}  // namespace pw
