#pragma once
// Lays a UTF-8 text out in lines (wrapped at a width: between words, and between CJK characters
// which need no spaces) and draws its white coverage into an 8-bit bitmap with SDL2_ttf, each run
// of characters in the face that has their glyphs. Colour is applied when the bitmap is drawn.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/ui/FontLibrary.h"
#include "engine/Vec2.h"

namespace pw {

// Everything that shapes a text's pixels (never its colour).
struct TextStyle {
    std::string_view text;
    std::string_view font = FontLibrary::kDefaultFamily;
    FontStyle style = FontStyle::Normal;
    int pixelSize = 16;    // em height in pixels
    int wrapWidth = 0;     // pixels; 0 lets lines run on
    int alignX = 0;        // lines within the block: 0 left, 1 centre, 2 right
    int lineSpacing = 100; // percent of the font's line height
    int pad = 1;           // empty pixels around the block (room for an outline)
};

struct TextBitmap {
    int width = 0, height = 0;  // with padding
    std::vector<uint8_t> pixels;  // coverage, top row first
};

class TextRasterizer {
public:
    explicit TextRasterizer(FontLibrary& fonts) : fonts_(fonts) {}

    // Draws the text; false (and an empty bitmap) when there is nothing to draw.
    bool Render(const TextStyle& style, TextBitmap& out);
    // The laid-out block's size in pixels, without padding.
    Vec2 Measure(const TextStyle& style);
    // Where a caret before byte `byte` stands, from the block's top-left (pixels, y down to the line's top).
    Vec2 CaretAt(const TextStyle& style, size_t byte);
    // The height of one line of the style in pixels.
    int LineHeight(const TextStyle& style);

private:
    struct Glyph {
        uint32_t codePoint;
        uint32_t begin, end;  // bytes in the text
        int face;
    };
    struct Line {
        size_t first, last;  // glyphs [first, last)
        int width;
    };
    bool Layout(const TextStyle& style);
    void Decode(const TextStyle& style);
    void Wrap(const TextStyle& style);
    int Width(size_t first, size_t last);
    bool BreakBefore(size_t i) const;
    int LineX(const TextStyle& style, const Line& line) const;
    void DrawRun(int face, size_t first, size_t last, int x, int y, TextBitmap& out);

    FontLibrary& fonts_;
    std::string_view text_;
    int pixelSize_ = 16;
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    std::string scratch_;
    int blockWidth_ = 0;
    int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
};

}  // namespace pw
