#pragma once
// The match panels' texts: the current language's text of a key, or the English text while
// no language table is loaded.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "localisation/AutoChangeFont.h"
#include "localisation/AutoChangeText.h"
#include "localisation/GameLanguage.h"

inline std::string PanelText(std::string_view key, std::string_view english) { return GameLanguage::GetOr(key, english); }

// "Level 5", "Уровень 5", "レベル 5": the word of the text table, then the number.
inline std::string LevelText(int levelNumber) { return PanelText("level", "Level") + " " + std::to_string(levelNumber); }

// A label that shows the text of a key in the current language and its font, again whenever
// a language is applied.
inline void LocalisedLabel(pw::Text* label, const char* key) {
    label->gameObject()->AddComponent<AutoChangeText>()->id_text = key;
}

// A text set by code that takes the current language's font.
inline void LanguageFont(pw::Text* label) { label->gameObject()->AddComponent<AutoChangeFont>(); }
