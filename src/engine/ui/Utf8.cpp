#include "engine/ui/Utf8.h"

namespace pw {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at s[i], or 0 when it is malformed.
size_t SequenceLength(std::string_view s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

int Utf8::Length(std::string_view s) {
    int count = 0;
    for (size_t i = 0; i < s.size(); i = Next(s, i)) ++count;
    return count;
}

size_t Utf8::Next(std::string_view s, size_t offset) {
    if (offset >= s.size()) return s.size();
    size_t n = SequenceLength(s, offset);
    return offset + (n ? n : 1);
}

size_t Utf8::Previous(std::string_view s, size_t offset) {
    if (offset > s.size()) offset = s.size();
    if (offset == 0) return 0;
    size_t i = offset - 1;
    // Step back over at most three continuation bytes to the lead byte of a whole sequence.
    for (size_t back = 0; back < 3 && i > 0 && IsContinuation(static_cast<unsigned char>(s[i])); ++back) --i;
    return SequenceLength(s, i) == offset - i ? i : offset - 1;
}

size_t Utf8::OffsetOf(std::string_view s, int codePoint) {
    size_t i = 0;
    for (int k = 0; k < codePoint && i < s.size(); ++k) i = Next(s, i);
    return i;
}

std::string Utf8::CleanInput(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = SequenceLength(s, i);
        if (n == 0) {
            ++i;
            continue;
        }
        auto c = static_cast<unsigned char>(s[i]);
        bool control = n == 1 && (c < 0x20 || c == 0x7F);
        if (!control) out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace pw
