#pragma once
// The words on the house ads' own labels and controls, in the app's language. The app hands the
// network a lookup from a key to its text (and the font family that language needs); without
// one, or for a key it has no text for, the English words stand.
#include <functional>
#include <string>
#include <string_view>

namespace pw {

class Text;

struct HouseAdText {
    std::function<std::string(std::string_view key)> lookup;  // "" when there is no text
    std::function<std::string()> font;                         // "" for the default family

    std::string Get(std::string_view key, std::string_view english) const;
    // The same with "{0}" in the text replaced by n.
    std::string Get(std::string_view key, std::string_view english, int n) const;
    void ApplyFont(Text& text) const;
};

}  // namespace pw
