#pragma once
// One supported language: its display name, its column code in the text table and the font
// families its UI and 3D texts use (empty: keep the element's own font).
#include <string>

struct LanguageAsset {
    std::string name;
    std::string lang_code;
    std::string font;
    std::string tm_font;
};
