#pragma once
// Puts the localised text of one key and the current language's font onto the UI text of its
// scene object, at its first frame and whenever a language is applied.
#include <string>

#include "localisation/AutoChangeFont.h"

class AutoChangeText : public AutoChangeFont {
public:
    std::string id_text;

    // Adds the component to a text's object with its key; the text shows the key's text from the
    // component's first frame on. Null when there is no text.
    static AutoChangeText* Attach(pw::Text* text, std::string key);

    void ChangeFont() override;
};
