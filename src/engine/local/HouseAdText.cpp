/*
 * Supplies ad texts and fonts through the app's two callbacks, falling back to the caller's
 * English, or the font already set, when a callback is missing or returns nothing.
 */
#include "engine/local/HouseAdText.h"

#include "engine/ui/Text.h"

namespace pw {

std::string HouseAdText::Get(std::string_view key, std::string_view english) const {
    std::string text = lookup ? lookup(key) : std::string();
    return text.empty() ? std::string(english) : text;
}

std::string HouseAdText::Get(std::string_view key, std::string_view english, int n) const {
    std::string text = Get(key, english);
    // Only the first "{0}" is replaced: "Reward in {0} s" with 5 gives "Reward in 5 s".
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
    return text;
}

void HouseAdText::ApplyFont(Text& text) const {
    if (!font) return;
    if (std::string family = font(); !family.empty()) text.font = family;
}

}  // namespace pw
