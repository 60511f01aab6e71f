#pragma once
// UTF-8 <-> UTF-16 conversion that never fails: each malformed sequence (its maximal valid
// prefix, as Unicode recommends) or lone surrogate becomes U+FFFD.
#include <string>
#include <string_view>

class Utf16 {
public:
    static std::u16string FromUtf8(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);

private:
    static void AppendUtf8(std::string& out, char32_t cp);
};
