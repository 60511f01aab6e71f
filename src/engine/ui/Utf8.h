#pragma once
// UTF-8 helpers for text editing: code-point boundaries, counting and cleaning typed input.
#include <cstddef>
#include <string>
#include <string_view>

namespace pw {

class Utf8 {
public:
    // Number of code points (an invalid byte counts as one).
    static int Length(std::string_view s);
    // Byte offset of the code point before/after `offset` (clamped to the string).
    static size_t Previous(std::string_view s, size_t offset);
    static size_t Next(std::string_view s, size_t offset);
    // Byte offset of the n-th code point (clamped to the end).
    static size_t OffsetOf(std::string_view s, int codePoint);
    // Only the well-formed code points of `s`, without control characters (line breaks, tabs).
    static std::string CleanInput(std::string_view s);
};

}  // namespace pw
