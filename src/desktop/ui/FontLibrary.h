#pragma once
// The installed fonts the UI draws with: font families resolved through fontconfig (a family
// that is not installed falls back to another font, with one warning), opened with SDL2_ttf,
// and the per-glyph fallback that sends CJK characters to a CJK face.
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"

namespace pw {

// Which CJK face stands in for Han characters in a text (Japanese, Korean and Chinese shapes differ).
enum class CjkFlavour { Japanese, Korean, Chinese };

class FontLibrary {
public:
    static constexpr const char* kDefaultFamily = "Noto Sans";

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Starts SDL2_ttf and fontconfig; logs and returns false when either fails.
    bool Init();
    // A face id for a family and style, or -1 when no font at all can be opened.
    int Face(std::string_view family, FontStyle style);
    // The face's font at a pixel size (em height), or null.
    TTF_Font* Sized(int face, int pixelSize);
    // The face that draws a code point: `primary` when it has the glyph, else the first
    // installed fallback that does (CJK faces first for CJK characters), else `primary`.
    int FaceFor(int primary, uint32_t codePoint, CjkFlavour flavour);
    // The flavour a text asks for: Hangul means Korean, kana Japanese, otherwise Chinese.
    static CjkFlavour FlavourOf(std::string_view utf8, std::string_view family);
    static bool IsCjk(uint32_t codePoint);
    // The code point encoded in s[begin, end) (one whole UTF-8 sequence).
    static uint32_t CodePointAt(std::string_view s, size_t begin, size_t end);
    // In the browser: true once a face asked for over the network has arrived and replaced its
    // stand-in, so texts drawn before should be drawn again. Cheap while nothing is on its way.
    bool Refresh();

private:
    struct FaceEntry {
        std::string family;
        FontStyle style = FontStyle::Normal;
        TTF_Font* font = nullptr;
        int size = 0;
        std::string lazyFile;   // a stand-in: the whole face's file, fetched when a glyph is missing
        bool requested = false;
    };
    int Open(std::string_view family, FontStyle style);
    bool Provides(int face, uint32_t codePoint);
    int Fallback(const char* family, FontStyle style);
    static void RequestFile(const std::string& name);

    std::vector<FaceEntry> faces_;
    bool ttfStarted_ = false;
    int waiting_ = 0;   // stand-ins whose whole face has been asked for
    int arrivals_ = 0;  // the page's count of fonts that arrived, when last looked at
};

}  // namespace pw
