#pragma once
// Reads the semicolon-separated text table: a header line "key;EN;FR;...", then one line per
// text key with a cell per language. Plain parsing only, so outside input can be checked alone.
#include <map>
#include <string>
#include <string_view>

class TextTable {
public:
    using Table = std::map<std::string, std::string, std::less<>>;
    using Dictionary = std::map<std::string, Table, std::less<>>;

    // Adds each language's texts to dictionary (a key already there keeps its text); every
    // text comes out as valid UTF-8. Returns the number of lines skipped as malformed.
    static int Parse(std::string_view text, Dictionary& dictionary);
};
