#pragma once
// Puts the localised text of one key and the current language's 3D-text font onto the 3D text
// label of its scene object, at its first frame and whenever a language is applied. Unlike its
// base it keeps the label's own font in the default language.
#include <string>

#include "localisation/AutoChangeFontWorld.h"

class AutoChangeTextWorld : public AutoChangeFontWorld {
public:
    std::string id_text;

    void ChangeFont() override;
};
