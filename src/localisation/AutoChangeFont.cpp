/*
 * Finds the text beside it once, then swaps its font each time the subscription calls ChangeFont.
 */
#include "localisation/AutoChangeFont.h"

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "localisation/GameLanguage.h"

void AutoChangeFont::Start() {
    text = GetComponent<pw::Text>();
    if (!text) {
        pw::Log::Warning("Object: " + gameObject()->name + " not include text");
        return;
    }
    // Saved before the first ChangeFont overwrites it, because the default language puts this font
    // back.
    df_font = text->font;
    subscription_.Subscribe([this] { ChangeFont(); });
    ChangeFont();
}

void AutoChangeFont::OnDestroy() {
    subscription_.Release();
}

void AutoChangeFont::ChangeFont() {
    if (!text) return;
    if (GameLanguage::DefaultLanguage())
        text->font = df_font;
    else if (std::string font = GameLanguage::Font(); !font.empty())
        text->font = font;
}
