/*
 * Cuts the text into lines and cells, then files each cell under the language named at the top of
 * its column, with the line's first cell as key.
 */
#include "localisation/TextTable.h"

#include <vector>

#include "core/Utf16.h"
#include "engine/Log.h"

namespace {

// The parts are views into text and live only as long as it does. Empty parts are kept: "a;;b"
// gives three, and an empty text gives one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (true) {
        size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(begin));
            return parts;
        }
        parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

}  // namespace

int TextTable::Parse(std::string_view text, Dictionary& dictionary) {
    std::vector<std::string_view> lines = Split(text, '\n');
    if (lines.empty()) return 0;
    std::vector<std::string_view> header = Split(lines[0], ';');
    for (size_t j = 1; j < header.size(); ++j) dictionary.try_emplace(std::string(header[j]));

    int skipped = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string_view> cells = Split(lines[i], ';');
        // Blank lines and lines with only a key carry no text and do not count as skipped.
        if (cells.size() < 2) continue;
        // This check also keeps header[j] in range in the loop below.
        if (cells.size() > header.size()) {
            // Without a language code for the extra cells there is no safe column to put them in.
            pw::Log::Warning("[GameLanguage] line " + std::to_string(i + 1) + " (key " + std::string(cells[0]) +
                             ") has " + std::to_string(cells.size()) + " cells but the header has " +
                             std::to_string(header.size()) +
                             "; the line is skipped. Remove the extra ';' from the text table.");
            ++skipped;
            continue;
        }
        // Under the header "key;EN;FR", the line "hi;Hello" fills EN only and leaves FR without
        // that key.
        for (size_t j = 1; j < cells.size(); ++j) {
            Table& table = dictionary[std::string(header[j])];
            table.try_emplace(std::string(cells[0]), Utf16::ToUtf8(Utf16::FromUtf8(cells[j])));
        }
    }
    return skipped;
}
