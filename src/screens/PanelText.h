#pragma once
// The match panels' texts: the current language's text of a key, or the English text while
// no language table is loaded.
#include <string>
#include <string_view>

#include "localisation/GameLanguage.h"

inline std::string PanelText(std::string_view key, std::string_view english) {
    GameLanguage* language = GameLanguage::Instance();
    if (!language || !language->lang()) return std::string(english);
    return GameLanguage::Get(key);
}

// "Level 5" in the current language.
inline std::string LevelText(int levelNumber) {
    return PanelText("level", "Level") + " " + std::to_string(levelNumber);
}
