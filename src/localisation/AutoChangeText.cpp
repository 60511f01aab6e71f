#include "localisation/AutoChangeText.h"

#include "localisation/GameLanguage.h"

void AutoChangeText::ChangeFont() {
    if (!text) return;
    text->text = GameLanguage::Get(id_text);
    AutoChangeFont::ChangeFont();
}
