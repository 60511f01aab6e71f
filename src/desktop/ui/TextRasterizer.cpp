/*
 * Lays out a text in lines and draws it into a one-byte-per-pixel coverage bitmap. Render,
 * Measure, CaretAt and LineHeight each start with Layout, which refills the shared members: Decode
 * gives every character a face, then Wrap cuts the glyphs into lines. Neighbouring glyphs of one
 * face form a run, which is measured and drawn in one go. Lines and runs are half-open ranges of
 * glyph indices, and glyphs point back to bytes of text_.
 */
#include "desktop/ui/TextRasterizer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace pw {
namespace {

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

// Closing punctuation stays on the line of the character before it.
bool NoBreakBefore(uint32_t c) {
    switch (c) {
        case '!': case ',': case '.': case '?': case ')': case ':': case ';':
        case 0x3001: case 0x3002: case 0x300D: case 0x300F: case 0x3011: case 0x30FC: case 0x3005:
        case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F:
            return true;
        default: return false;
    }
}

}  // namespace

// Replaces the result of the previous call. It fails only when the style's own face has no font;
// an empty text succeeds with one empty line of width 0.
bool TextRasterizer::Layout(const TextStyle& style) {
    text_ = style.text;
    pixelSize_ = std::max(1, style.pixelSize);
    glyphs_.clear();
    lines_.clear();
    blockWidth_ = 0;
    int primary = fonts_.Face(style.font, style.style);
    TTF_Font* font = fonts_.Sized(primary, pixelSize_);
    if (!font) return false;
    ascent_ = TTF_FontAscent(font);
    descent_ = TTF_FontDescent(font);
    lineSkip_ = TTF_FontLineSkip(font);
    Decode(style);
    // Fallback faces may be taller than the primary, so the line metrics grow to hold them all.
    // Descent is normally negative, hence the min.
    for (const Glyph& g : glyphs_) {
        if (g.face == primary) continue;
        TTF_Font* f = fonts_.Sized(g.face, pixelSize_);
        ascent_ = std::max(ascent_, TTF_FontAscent(f));
        descent_ = std::min(descent_, TTF_FontDescent(f));
        lineSkip_ = std::max(lineSkip_, TTF_FontLineSkip(f));
    }
    // Spacing is a percentage: a skip of 20 at 150 gives 30. The floor of 1 keeps lines moving
    // downwards.
    lineSkip_ = std::max(1, lineSkip_ * style.lineSpacing / 100);
    Wrap(style);
    for (const Line& l : lines_) blockWidth_ = std::max(blockWidth_, l.width);
    return true;
}

void TextRasterizer::Decode(const TextStyle& style) {
    int primary = fonts_.Face(style.font, style.style);
    CjkFlavour flavour = FontLibrary::FlavourOf(text_, style.font);
    for (size_t i = 0; i < text_.size();) {
        size_t next = Utf8::Next(text_, i);
        uint32_t c = FontLibrary::CodePointAt(text_, i, next);
        // Spaces and newlines stay with the primary, so they never set off a fallback search.
        int face = (c == '\n' || IsSpace(c)) ? primary : fonts_.FaceFor(primary, c, flavour);
        glyphs_.push_back({c, uint32_t(i), uint32_t(next), face});
        i = next;
    }
}

// Needs i of at least 1. A break falls after a space or on either side of a CJK character, but
// never before a space or closing punctuation.
bool TextRasterizer::BreakBefore(size_t i) const {
    uint32_t prev = glyphs_[i - 1].codePoint, cur = glyphs_[i].codePoint;
    if (IsSpace(cur) || NoBreakBefore(cur)) return false;
    if (IsSpace(prev)) return true;
    return FontLibrary::IsCjk(cur) || FontLibrary::IsCjk(prev);
}

void TextRasterizer::Wrap(const TextStyle& style) {
    auto trimEnd = [this](size_t from, size_t to) {
        while (to > from && IsSpace(glyphs_[to - 1].codePoint)) --to;
        return to;
    };
    auto push = [&](size_t from, size_t to) {
        to = trimEnd(from, to);
        lines_.push_back({from, to, Width(from, to)});
    };
    size_t s = 0;
    // The <= lets a newline at the very end, or an empty text, still produce an empty line, which
    // the caret needs.
    while (s <= glyphs_.size()) {
        size_t e = s;
        while (e < glyphs_.size() && glyphs_[e].codePoint != '\n') ++e;
        if (style.wrapWidth <= 0 || s == e) {
            push(s, e);
        } else {
            for (size_t start = s; start < e;) {
                size_t cut = 0;
                // Greedy: cut is the last break that fitted. With room for five equal-width
                // characters, "aa bb cc" fits up to "aa bb", fails with "cc" added, and "cc"
                // starts the next line.
                for (size_t j = start + 1; j <= e; ++j) {
                    if (j < e && !BreakBefore(j)) continue;
                    // Trailing spaces are left out of the test, so a space at the edge does not
                    // push its word down.
                    bool fits = Width(start, trimEnd(start, j)) <= style.wrapWidth;
                    if (!fits && cut != 0) break;
                    cut = j;
                    if (!fits) break;  // one word wider than the line stays whole
                }
                push(start, cut);
                start = cut;
                while (start < e && IsSpace(glyphs_[start].codePoint)) ++start;
            }
        }
        s = e + 1;
    }
}

// Measures whole runs rather than single characters, so kerning inside a run counts.
int TextRasterizer::Width(size_t first, size_t last) {
    int total = 0;
    for (size_t a = first; a < last;) {
        size_t b = a + 1;
        while (b < last && glyphs_[b].face == glyphs_[a].face) ++b;
        scratch_.assign(text_.substr(glyphs_[a].begin, glyphs_[b - 1].end - glyphs_[a].begin));
        int w = 0, h = 0;
        if (TTF_Font* f = fonts_.Sized(glyphs_[a].face, pixelSize_); f && TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) == 0)
            total += w;
        a = b;
    }
    return total;
}

// alignX 0, 1 and 2 mean left, centre and right: a 60 pixel line in a 100 pixel block starts 0, 20
// or 40 pixels after the padding.
int TextRasterizer::LineX(const TextStyle& style, const Line& line) const {
    return style.pad + style.alignX * (blockWidth_ - line.width) / 2;
}

bool TextRasterizer::Render(const TextStyle& style, TextBitmap& out) {
    out.width = out.height = 0;
    out.pixels.clear();
    if (!Layout(style) || blockWidth_ <= 0) return false;
    out.width = blockWidth_ + 2 * style.pad;
    // Every line but the last adds one skip, and the last its full glyph height: three lines with
    // skip 20, ascent 15, descent -4 and pad 1 give 40 + 19 + 2 = 61.
    out.height = int(lines_.size() - 1) * lineSkip_ + (ascent_ - descent_) + 2 * style.pad;
    out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        int x = LineX(style, line);
        int top = style.pad + int(i) * lineSkip_;
        for (size_t a = line.first; a < line.last;) {
            size_t b = a + 1;
            while (b < line.last && glyphs_[b].face == glyphs_[a].face) ++b;
            TTF_Font* f = fonts_.Sized(glyphs_[a].face, pixelSize_);
            // Faces share one baseline.
            DrawRun(glyphs_[a].face, a, b, x, top + ascent_ - TTF_FontAscent(f), out);
            // Advances by the measured width, the figure Layout summed, and not by the width of
            // the drawn surface.
            x += Width(a, b);
            a = b;
        }
    }
    return true;
}

void TextRasterizer::DrawRun(int face, size_t first, size_t last, int x, int y, TextBitmap& out) {
    bool blank = true;
    // A run of nothing but spaces has no pixels to draw; the caller still moves x past it.
    for (size_t i = first; i < last && blank; ++i) blank = IsSpace(glyphs_[i].codePoint);
    TTF_Font* font = fonts_.Sized(face, pixelSize_);
    if (blank || !font) return;
    scratch_.assign(text_.substr(glyphs_[first].begin, glyphs_[last - 1].end - glyphs_[first].begin));
    SDL_Surface* run = TTF_RenderUTF8_Blended(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255});
    if (!run) return;
    // The loop below reads alpha from the top byte of each pixel, which holds for this format.
    if (run->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(run);
        if (!(run = converted)) return;
    }
    SDL_LockSurface(run);
    for (int row = 0; row < run->h; ++row) {
        int oy = y + row;
        if (oy < 0 || oy >= out.height) continue;
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(run->pixels) + row * run->pitch);
        for (int col = 0; col < run->w; ++col) {
            int ox = x + col;
            // Glyphs can reach past their measured width, so pixels outside the bitmap are
            // dropped.
            if (ox < 0 || ox >= out.width) continue;
            uint8_t& dst = out.pixels[size_t(oy) * size_t(out.width) + size_t(ox)];
            // Only coverage is kept. Taking the larger value stops the empty edge of one run from
            // erasing a neighbour it overlaps.
            dst = std::max(dst, uint8_t(src[col] >> 24));
        }
    }
    SDL_UnlockSurface(run);
    SDL_FreeSurface(run);
}

// Leaves out the padding that Render adds, so the size compares directly with a box.
Vec2 TextRasterizer::Measure(const TextStyle& style) {
    if (!Layout(style) || blockWidth_ <= 0) return {0, 0};
    return {float(blockWidth_), float(int(lines_.size() - 1) * lineSkip_ + (ascent_ - descent_))};
}

// The position is relative to the unpadded block. A byte inside a multi-byte character counts as
// the start of the next one.
Vec2 TextRasterizer::CaretAt(const TextStyle& style, size_t byte) {
    if (!Layout(style) || lines_.empty()) return {0, 0};
    size_t g = 0;
    while (g < glyphs_.size() && glyphs_[g].begin < byte) ++g;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        bool last = i + 1 == lines_.size();
        // Spaces trimmed at a wrap belong to no line. For "ab  cd" cut into glyphs 0-2 and 4-6, a
        // caret at 3 stays on the first line and is clamped to its end, while 4 moves on to the
        // second.
        if (g > line.last && !last && g >= lines_[i + 1].first) continue;
        size_t upTo = std::clamp(g, line.first, line.last);
        return {float(LineX(style, line) - style.pad + Width(line.first, upTo)), float(int(i) * lineSkip_)};
    }
    return {0, 0};
}

// Laying out an empty text leaves just the primary face's metrics, so fallback faces do not change
// the height.
int TextRasterizer::LineHeight(const TextStyle& style) {
    TextStyle empty = style;
    empty.text = {};
    return Layout(empty) ? ascent_ - descent_ : 0;
}

}  // namespace pw
