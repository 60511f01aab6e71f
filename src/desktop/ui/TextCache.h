#pragma once
// GL textures of laid-out texts, keyed by what shapes their pixels (text, font, size, wrap
// width, alignment, spacing, padding) and never by colour, so a static text is rasterised once
// and an unchanged text costs one hash lookup a frame. Textures unused for a while are freed.
#include "desktop/Gl.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "desktop/ui/TextRasterizer.h"

namespace pw {

struct TextTexture {
    GLuint id = 0;       // 0: nothing to draw
    int width = 0, height = 0;  // pixels with padding
    uint64_t lastUsed = 0;
};

class TextCache {
public:
    // Frames a texture may go unused before it is freed.
    static constexpr uint64_t kKeepFrames = 300;

    explicit TextCache(TextRasterizer& rasterizer) : rasterizer_(rasterizer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of a text, rasterised on first use; null when there is nothing to draw.
    const TextTexture* Get(const TextStyle& style);
    // The largest pixel size in [minPx, maxPx] whose layout fits a box (remembered per text and box).
    int BestFitSize(const TextStyle& style, Vec2 box, int minPx, int maxPx);
    // Once per frame: ages entries and frees the stale ones now and then.
    void EndFrame();
    // Forgets textures without deleting them (their GL context is gone).
    void Abandon();
    // Deletes every texture and fitted size, so each text is laid out again (its fonts changed).
    void Clear();

    size_t size() const { return textures_.size(); }
    // How many times a text has been rasterised since start (tests check static texts stay cached).
    uint64_t rasterisations() const { return rasterisations_; }

private:
    struct KeyView {
        std::string_view text, font;
        std::array<int, 8> numbers;
        bool operator==(const KeyView&) const = default;
    };
    struct Key {
        std::string text, font;
        std::array<int, 8> numbers;
        KeyView view() const { return {text, font, numbers}; }
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(k.view()); }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView View(const KeyView& k) { return k; }
        static KeyView View(const Key& k) { return k.view(); }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const { return View(a) == View(b); }
    };
    static KeyView ViewOf(const TextStyle& s, int extra0 = 0, int extra1 = 0);
    static Key Own(const KeyView& k) { return {std::string(k.text), std::string(k.font), k.numbers}; }
    void Upload(TextTexture& t);

    TextRasterizer& rasterizer_;
    std::unordered_map<Key, TextTexture, Hash, Equal> textures_;
    std::unordered_map<Key, int, Hash, Equal> bestFit_;
    TextBitmap bitmap_;
    uint64_t frame_ = 0;
    uint64_t rasterisations_ = 0;
};

}  // namespace pw
