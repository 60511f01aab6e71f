#pragma once
// One thing the renderer draws for the UI, in draw order (back to front).
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

namespace pw {

class Graphic;
class Image;
class RawImage;
class Text;
class InputField;
class Canvas;

struct UiDrawItem {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // set when the graphic is an Image
    const Text* text = nullptr;    // set when the graphic is a Text
    const RawImage* rawImage = nullptr;  // set when the graphic is a RawImage showing its texture
    // Set on the text of an input field being edited, so the caret can be drawn at caretByte().
    const InputField* editingField = nullptr;
    const Canvas* canvas = nullptr;
    // Final placement in screen pixels (bottom-left origin, y up); for a preserveAspect image,
    // the fitted rect. The element's full rect stays in elementRect.
    Rect screenRect;
    Rect elementRect;
    // Graphic colour × selectable state tint × every CanvasGroup alpha above it.
    Color color;
    // Pixels per canvas unit (font sizes, radii, outline widths are canvas units).
    float scale = 1;
    // The element is the target graphic of the focused selectable, and nothing drawn over it
    // takes its presses: draw a focus outline. It is listed even when see-through (a text-only
    // button), so the outline shows.
    bool focused = false;
    // Every CanvasGroup alpha above it: the focus outline fades with its panel.
    float groupAlpha = 1;
};

}  // namespace pw
