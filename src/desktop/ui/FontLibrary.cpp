#include "desktop/ui/FontLibrary.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fontconfig/fontconfig.h>
#endif
#include <strings.h>

#include <array>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/ui/Utf8.h"

namespace pw {
namespace {

// The pixel size faces are opened at; Sized() changes it as needed.
constexpr int kOpenSize = 32;

// What FindFont answers: an empty file means nothing was found, and familyFound decides whether
// Open warns about a substitute.
struct Match {
    std::string file;
    int index = 0;
    bool familyFound = false;
    std::string familyUsed;
    std::string lazyFile;  // the whole face the page fetches when a stand-in lacks a glyph
};

#ifdef __EMSCRIPTEN__
// The browser has no fontconfig: the page ships one file per family and style under fonts/ in
// the assets. A family it does not ship gets Noto Sans, as fontconfig would answer.
Match FindFont(const std::string& family, FontStyle style) {
    struct Entry {
        const char* family;
        const char* regular;
        const char* bold;
    };
    static constexpr Entry kFonts[] = {
        {"Noto Sans", "NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
        {"Noto Sans CJK JP", "NotoSansCJKjp-Regular.otf", "NotoSansCJKjp-Bold.otf"},
        {"Noto Sans CJK KR", "NotoSansCJKkr-Regular.otf", "NotoSansCJKkr-Bold.otf"},
        {"Noto Sans CJK SC", "NotoSansCJKsc-Regular.otf", "NotoSansCJKsc-Bold.otf"},
    };
    const Entry* chosen = &kFonts[0];
    for (const Entry& e : kFonts)
        if (strcasecmp(e.family, family.c_str()) == 0) chosen = &e;
    Match m;
    const std::string name = style == FontStyle::Bold ? chosen->bold : chosen->regular;
    m.file = (Paths::AssetDir() / "fonts" / name).string();
    // The CJK faces come over the network when a text first needs them; until then a stand-in
    // with the language list's names draws what it can.
    std::error_code ec;
    if (chosen != &kFonts[0] && !std::filesystem::exists(m.file, ec)) {
        m.lazyFile = name;
        // Drops the four-character extension: NotoSansCJKjp-Bold.otf becomes
        // NotoSansCJKjp-Bold.names.otf. A table entry with a longer or shorter extension would
        // break this.
        m.file = (Paths::AssetDir() / "fonts" / (name.substr(0, name.size() - 4) + ".names.otf")).string();
    }
    m.familyUsed = chosen->family;
    m.familyFound = strcasecmp(chosen->family, family.c_str()) == 0;
    return m;
}
#else
// Asks fontconfig for the best installed font of a family; it always answers with something.
Match FindFont(const std::string& family, FontStyle style) {
    Match m;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return m;
    if (style == FontStyle::Bold) FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    // FcFontMatch expects both substitutions beforehand: this one applies the configured aliases,
    // the next fills in what the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return m;
    FcChar8* file = nullptr;
    // The string belongs to the pattern, so it is copied before found is destroyed.
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) m.file = reinterpret_cast<const char*>(file);
    // The face's place inside a collection file; it stays 0 when the pattern has none.
    FcPatternGetInteger(found, FC_INDEX, 0, &m.index);
    FcChar8* name = nullptr;
    // A font may list several family names, such as localised ones. The first is kept for the log,
    // and a match on any of them counts as found.
    for (int n = 0; FcPatternGetString(found, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        if (n == 0) m.familyUsed = reinterpret_cast<const char*>(name);
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) m.familyFound = true;
    }
    FcPatternDestroy(found);
    return m;
}
#endif

}  // namespace

// The length comes from end - at, not from the lead byte. Marker bits are masked off and each
// following byte adds six bits: E3 81 82 gives 0x3000 | 0x40 | 0x02 = 0x3042.
uint32_t FontLibrary::CodePointAt(std::string_view s, size_t at, size_t end) {
    // Goes through unsigned char because plain char may be signed, and a byte above 0x7F would
    // then widen to a huge value.
    auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(s[i])); };
    uint32_t c = b(at);
    size_t n = end - at;
    if (n == 2) return ((c & 0x1F) << 6) | (b(at + 1) & 0x3F);
    if (n == 3) return ((c & 0x0F) << 12) | ((b(at + 1) & 0x3F) << 6) | (b(at + 2) & 0x3F);
    if (n == 4) return ((c & 0x07) << 18) | ((b(at + 1) & 0x3F) << 12) | ((b(at + 2) & 0x3F) << 6) | (b(at + 3) & 0x3F);
    return c;
}

// Fonts are closed while SDL2_ttf is still running, and TTF_Quit runs only if Init got as far as
// starting it.
FontLibrary::~FontLibrary() {
    for (auto& f : faces_)
        if (f.font) TTF_CloseFont(f.font);
    if (ttfStarted_) TTF_Quit();
}

bool FontLibrary::Init() {
#ifndef __EMSCRIPTEN__
    if (!FcInit()) {
        Log::Error("[ui] fontconfig did not start; texts are not drawn. Check the fontconfig installation.");
        return false;
    }
#endif
    if (TTF_Init() != 0) {
        Log::Error(std::string("[ui] SDL2_ttf did not start (") + TTF_GetError() + "); texts are not drawn.");
        return false;
    }
    ttfStarted_ = true;
    return true;
}

// Compares the family as it was requested, not the one found for it. Failed entries are kept too,
// so a missing font is searched for and logged once and later calls return -1 at once.
int FontLibrary::Face(std::string_view family, FontStyle style) {
    for (size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i].style == style && faces_[i].family == family) return faces_[i].font ? int(i) : -1;
    return Open(family, style);
}

int FontLibrary::Open(std::string_view family, FontStyle style) {
    FaceEntry entry;
    entry.family = std::string(family);
    entry.style = style;
    entry.size = kOpenSize;
    Match m = FindFont(entry.family, style);
    if (!m.file.empty()) entry.font = TTF_OpenFontIndex(m.file.c_str(), kOpenSize, m.index);
    if (entry.font) entry.lazyFile = m.lazyFile;
    if (entry.font && !m.familyFound)
        Log::Warning("[ui] font '" + entry.family + "' not found; using '" + m.familyUsed + "' (" + m.file +
                     "). Install the font or name an installed family.");
    // A second try for a file that was not found or could not be opened, skipped when the default
    // family is what just failed.
    if (!entry.font && entry.family != kDefaultFamily) {
        Match d = FindFont(kDefaultFamily, style);
        if (!d.file.empty()) entry.font = TTF_OpenFontIndex(d.file.c_str(), kOpenSize, d.index);
        if (entry.font)
            Log::Warning("[ui] font '" + entry.family + "' not found; using '" + kDefaultFamily + "' (" + d.file + ").");
    }
    if (!entry.font)
        Log::Error("[ui] no font can be opened for '" + entry.family + "'; its texts are not drawn. Install fonts-noto-core.");
    faces_.push_back(std::move(entry));
    return faces_.back().font ? int(faces_.size() - 1) : -1;
}

// All sizes of a face share one TTF_Font that is resized in place, so a pointer from an earlier
// call changes size with it. Ask again right before measuring or drawing.
TTF_Font* FontLibrary::Sized(int face, int pixelSize) {
    if (face < 0 || size_t(face) >= faces_.size() || !faces_[face].font) return nullptr;
    FaceEntry& f = faces_[face];
    if (f.size != pixelSize && TTF_SetFontSize(f.font, pixelSize) == 0) f.size = pixelSize;
    return f.font;
}

bool FontLibrary::Provides(int face, uint32_t codePoint) {
    if (face < 0 || !faces_[face].font) return false;
    if (TTF_GlyphIsProvided32(faces_[face].font, codePoint)) return true;
    FaceEntry& f = faces_[face];
    if (!f.lazyFile.empty() && !f.requested && IsCjk(codePoint)) {
        f.requested = true;
        ++waiting_;
        RequestFile(f.lazyFile);
    }
    return false;
}

#ifdef __EMSCRIPTEN__
void FontLibrary::RequestFile(const std::string& name) {
    EM_ASM({ if (Module.pwFetchFont) Module.pwFetchFont(UTF8ToString($0)); }, name.c_str());
}

// Returns early when nothing is awaited or the page's count has not moved since the last look.
// Otherwise it reopens fonts inside their entries, which keeps face ids valid, but pointers taken
// from Sized before are dead after a swap.
bool FontLibrary::Refresh() {
    if (waiting_ == 0) return false;
    const int arrived = EM_ASM_INT({ return Module.pwFontsArrived || 0; });
    if (arrived == arrivals_) return false;
    arrivals_ = arrived;
    bool changed = false;
    for (FaceEntry& f : faces_) {
        if (f.lazyFile.empty() || !f.requested) continue;
        const std::string file = (Paths::AssetDir() / "fonts" / f.lazyFile).string();
        std::error_code ec;
        // The count does not tell which font arrived, so each requested face looks for its own
        // file.
        if (!std::filesystem::exists(file, ec)) continue;
        TTF_Font* whole = TTF_OpenFontIndex(file.c_str(), kOpenSize, 0);
        if (!whole) continue;
        if (f.font) TTF_CloseFont(f.font);
        f.font = whole;
        // Has to match the fresh font, or Sized could skip a resize that is needed.
        f.size = kOpenSize;
        // An empty name marks the face as whole: Provides requests nothing more for it and this
        // loop passes over it.
        f.lazyFile.clear();
        --waiting_;
        changed = true;
    }
    return changed;
}
#else
// Provides does not get here in this build, since the fontconfig FindFont leaves lazyFile empty.
void FontLibrary::RequestFile(const std::string&) {}

bool FontLibrary::Refresh() { return false; }
#endif

int FontLibrary::Fallback(const char* family, FontStyle style) { return Face(family, style); }

// Fallback faces are opened on demand in the primary's style. For U+3042 in a Japanese text the
// order is Noto Sans CJK JP, Noto Sans, DejaVu Sans.
int FontLibrary::FaceFor(int primary, uint32_t codePoint, CjkFlavour flavour) {
    // ASCII skips the glyph lookup and stays with the primary even if it lacks the glyph.
    if (codePoint < 0x80 || Provides(primary, codePoint)) return primary;
    FontStyle style = primary >= 0 ? faces_[primary].style : FontStyle::Normal;
    const char* cjk = flavour == CjkFlavour::Japanese ? "Noto Sans CJK JP"
                      : flavour == CjkFlavour::Korean ? "Noto Sans CJK KR"
                                                      : "Noto Sans CJK SC";
    const std::array<const char*, 3> order = IsCjk(codePoint) ? std::array<const char*, 3>{cjk, kDefaultFamily, "DejaVu Sans"}
                                                              : std::array<const char*, 3>{kDefaultFamily, cjk, "DejaVu Sans"};
    for (const char* family : order) {
        int face = Fallback(family, style);
        if (Provides(face, codePoint)) return face;
    }
    return primary;
}

// Covers kana, CJK punctuation, Hangul and full-width forms as well as Han. Line breaking in
// TextRasterizer uses it too, so changing a range also moves line breaks.
bool FontLibrary::IsCjk(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// A family suffix wins over the text. After that the first Hangul or kana character decides, so
// Han characters alone, or an empty text, give Chinese.
CjkFlavour FontLibrary::FlavourOf(std::string_view utf8, std::string_view family) {
    if (family.ends_with(" KR") || family.ends_with(" K")) return CjkFlavour::Korean;
    if (family.ends_with(" JP") || family.ends_with(" J")) return CjkFlavour::Japanese;
    for (size_t i = 0; i < utf8.size();) {
        size_t next = Utf8::Next(utf8, i);
        uint32_t c = CodePointAt(utf8, i, next);
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF)) return CjkFlavour::Korean;
        if (c >= 0x3040 && c <= 0x30FF) return CjkFlavour::Japanese;
        i = next;
    }
    return CjkFlavour::Chinese;
}

}  // namespace pw
