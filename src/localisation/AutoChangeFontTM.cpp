/*
 * Saves the label's font, subscribes to the language event and applies the font once straight
 * away.
 */
#include "localisation/AutoChangeFontTM.h"

#include "localisation/GameLanguage.h"
#include "platform/core/GameObject.h"

void AutoChangeFontTM::Start() {
    text = GetComponent<pw::TextMesh>();
    if (!text) return;
    df_font = text->font;
    subscription_.Subscribe([this] { ChangeFont(); });
    ChangeFont();
}

void AutoChangeFontTM::OnDestroy() {
    subscription_.Release();
}

void AutoChangeFontTM::ChangeFont() {
    // The saved font lasts only if the language names no 3D font; otherwise the assignment at the
    // end replaces it.
    if (GameLanguage::DefaultLanguage() && text) text->font = df_font;
    std::string font = GameLanguage::TMFont();
    if (font.empty()) return;
    if (!text) text = GetComponent<pw::TextMesh>();
    if (text) text->font = font;
}
