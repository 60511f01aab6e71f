/*
 * Converts system languages to names and locale texts to languages. The locale path lowers the
 * case, cuts off encoding and modifier, splits language from region, and then decides: Chinese by
 * its region, the others through a code table that ignores the region.
 */
#include "engine/services/Device.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace pw {

const char* SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::English: return "English";
        case SystemLanguage::French: return "French";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Vietnamese: return "Vietnamese";
        case SystemLanguage::Arabic: return "Arabic";
        case SystemLanguage::Dutch: return "Dutch";
        case SystemLanguage::Indonesian: return "Indonesian";
        case SystemLanguage::Polish: return "Polish";
        case SystemLanguage::Thai: return "Thai";
        case SystemLanguage::Turkish: return "Turkish";
        case SystemLanguage::Unknown: break;
    }
    // Unknown breaks out of the switch to here, as does a value outside the enum.
    return "Unknown";
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    std::string s(locale);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Strip ".UTF-8" and "@modifier".
    if (auto cut = s.find_first_of(".@"); cut != std::string::npos) s.resize(cut);
    // Both separators are accepted, so "pt_BR.UTF-8", by now "pt_br", and "pt-BR" each give "pt"
    // and "br". Without a separator find_first_of returns npos and the whole text is the language.
    const std::string lang = s.substr(0, s.find_first_of("_-"));
    // The size check keeps a bare "en" from asking substr for a start past the end, which would
    // throw.
    const std::string region = lang.size() < s.size() ? s.substr(lang.size() + 1) : "";
    if (lang == "zh") {
        if (region.empty()) return SystemLanguage::Chinese;
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant") return SystemLanguage::ChineseTraditional;
        // Any other region counts as simplified, for example "zh_CN" or "zh_SG".
        return SystemLanguage::ChineseSimplified;
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static constexpr Entry kCodes[] = {
        {"en", SystemLanguage::English},   {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"it", SystemLanguage::Italian},   {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},   {"es", SystemLanguage::Spanish},
        {"vi", SystemLanguage::Vietnamese}, {"ar", SystemLanguage::Arabic},    {"nl", SystemLanguage::Dutch},
        {"id", SystemLanguage::Indonesian}, {"pl", SystemLanguage::Polish},    {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},
    };
    // lang is a std::string, so this compares text and not pointers. The codes must be lower case
    // to match.
    for (const Entry& e : kCodes)
        if (lang == e.code) return e.language;
    // "C", an empty locale and languages missing from the table end here.
    return SystemLanguage::Unknown;
}

}  // namespace pw
