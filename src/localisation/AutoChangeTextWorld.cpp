/*
 * Supplies only the refresh step; the base's Start finds the label, saves df_font and subscribes.
 */
#include "localisation/AutoChangeTextWorld.h"

#include "localisation/GameLanguage.h"

void AutoChangeTextWorld::ChangeFont() {
    if (!text) return;
    text->text = GameLanguage::Get(id_text);
    if (GameLanguage::DefaultLanguage())
        text->font = df_font;
    else if (std::string font = GameLanguage::TMFont(); !font.empty())
        text->font = font;
}
