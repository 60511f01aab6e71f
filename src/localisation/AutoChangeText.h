#pragma once
// Puts the localised text of one key and the current language's font onto the UI text of its
// scene object, at its first frame and whenever a language is applied.
#include <string>

#include "localisation/AutoChangeFont.h"

class AutoChangeText : public AutoChangeFont {
public:
    std::string id_text;

    void ChangeFont() override;
};
