/*
 * Keeps one GL texture per distinct text style and remembers fitted font sizes. Get builds a key
 * that only views the caller's strings, looks it up, and on a miss lets the rasterizer fill
 * bitmap_, which Upload copies to GL. Each Get stamps the entry with frame_, which EndFrame
 * advances and compares to free old textures, so EndFrame has to run once per frame.
 */
#include "desktop/ui/TextCache.h"

#include <algorithm>
#include <functional>

namespace pw {
namespace {
constexpr uint64_t kSweepEvery = 120;
}

// Stored keys hash through this overload as well, so a view finds its entry without copying any
// string.
size_t TextCache::Hash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text) ^ (std::hash<std::string_view>{}(k.font) * 31u);
    for (int n : k.numbers) h = h * 1000003u ^ std::hash<int>{}(n);
    return h;
}

TextCache::KeyView TextCache::ViewOf(const TextStyle& s, int extra0, int extra1) {
    return {s.text, s.font, {int(s.style), s.pixelSize, s.wrapWidth, s.alignX, s.lineSpacing, s.pad, extra0, extra1}};
}

TextCache::~TextCache() {
    for (auto& [key, t] : textures_)
        if (t.id) glDeleteTextures(1, &t.id);
}

void TextCache::Clear() {
    for (auto& [key, t] : textures_)
        if (t.id) glDeleteTextures(1, &t.id);
    textures_.clear();
    bestFit_.clear();
}

// Fitted sizes stay, as they own nothing in GL.
void TextCache::Abandon() {
    for (auto& [key, t] : textures_) t.id = 0;
    textures_.clear();
}

const TextTexture* TextCache::Get(const TextStyle& style) {
    if (style.text.empty()) return nullptr;
    KeyView key = ViewOf(style);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        TextTexture t;
        ++rasterisations_;
        if (rasterizer_.Render(style, bitmap_)) Upload(t);
        // A text that failed to render is stored too, with id 0, so it is not tried again every
        // frame.
        it = textures_.emplace(Own(key), t).first;
    }
    it->second.lastUsed = frame_;
    return it->second.id ? &it->second : nullptr;
}

void TextCache::Upload(TextTexture& t) {
    t.width = bitmap_.width;
    t.height = bitmap_.height;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Rows are packed one byte per pixel, but GL expects them to start at multiples of four by
    // default; a width of 5 would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width, t.height, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap_.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

int TextCache::BestFitSize(const TextStyle& style, Vec2 box, int minPx, int maxPx) {
    if (style.text.empty() || maxPx <= minPx) return std::max(1, minPx);
    KeyView key = ViewOf(style, int(box.x) * 4096 + int(box.y), minPx * 4096 + maxPx);
    // Without this, the same text arriving with another pixelSize would miss its remembered fit.
    key.numbers[1] = 0;  // the size is what is being chosen
    if (auto it = bestFit_.find(key); it != bestFit_.end()) return it->second;
    TextStyle probe = style;
    int lo = std::max(1, minPx), hi = maxPx;
    while (lo < hi) {
        // Rounds up so the range always shrinks: with lo 10 and hi 11 it tries 11, while rounding
        // down would try 10 forever. If nothing fits, lo stays at the minimum.
        probe.pixelSize = (lo + hi + 1) / 2;
        Vec2 size = rasterizer_.Measure(probe);
        if (size.x <= box.x && size.y <= box.y) lo = probe.pixelSize;
        else hi = probe.pixelSize - 1;
    }
    if (bestFit_.size() > 512) bestFit_.clear();
    bestFit_.emplace(Own(key), lo);
    return lo;
}

void TextCache::EndFrame() {
    // Sweeps on every 120th frame only: a texture last used at frame 0 survives the sweep at 240
    // and goes at 360.
    if (++frame_ % kSweepEvery != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pw
