/*
 * Converts between UTF-8 and UTF-16 without failing: what cannot be decoded becomes U+FFFD and the
 * work goes on after it. On the way in, Classify judges the lead byte, the loop collects the
 * continuation bytes and AppendUtf16 writes one unit or a surrogate pair. On the way out, ToUtf8
 * joins pairs into code points and AppendUtf8 writes one to four bytes for each.
 */
#include "core/Utf16.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence a lead byte starts and the allowed range of its second byte
// (the ranges exclude overlong forms, surrogates and code points beyond U+10FFFF).
struct Lead {
    int length;
    uint8_t lo, hi;
};

// ED is tested before the E1 to EF range that contains it; the other way round, encoded surrogates
// would pass. Length 0 marks a byte that cannot start a sequence, such as a stray continuation
// byte or C0.
Lead Classify(uint8_t b) {
    if (b < 0x80) return {1, 0, 0};
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(char16_t(cp));
    } else {
        // U+1F600 leaves 0xF600 here: its upper bits, 0x3D, give D83D and its low ten bits, 0x200,
        // give DE00.
        cp -= 0x10000;
        out.push_back(char16_t(0xD800 + (cp >> 10)));
        out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    }
}

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view utf8) {
    std::u16string out;
    // Enough for any input, as no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        uint8_t b = uint8_t(utf8[i]);
        Lead lead = Classify(b);
        if (lead.length == 1) {
            out.push_back(char16_t(b));
            ++i;
            continue;
        }
        if (lead.length == 0) {
            out.push_back(char16_t(kReplacement));
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: for length 3 the mask is 0xFF >> 4 = 0x0F, so E2
        // contributes 2.
        char32_t cp = b & (0xFF >> (lead.length + 1));
        int taken = 1;
        bool valid = true;
        for (; taken < lead.length; ++taken) {
            if (i + size_t(taken) >= utf8.size()) {
                valid = false;
                break;
            }
            uint8_t c = uint8_t(utf8[i + size_t(taken)]);
            uint8_t lo = taken == 1 ? lead.lo : 0x80, hi = taken == 1 ? lead.hi : 0xBF;
            if (c < lo || c > hi) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        AppendUtf16(out, valid ? cp : kReplacement);
        // After a failure `taken` stops short of the offending byte, which is then read again as a
        // lead: E2 82 41 gives U+FFFD followed by "A".
        i += size_t(taken);
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Three bytes per unit is the ceiling, since a surrogate pair needs four bytes for its two
    // units.
    out.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600; the extra ++i then skips the low
            // half.
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // Reached by a high half with no low half after it or by a low half alone; just that
            // unit is replaced.
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

// U+00E9 takes the two-byte branch: 0xC0 | 0x03 and 0x80 | 0x29 give C3 A9.
void Utf16::AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}
