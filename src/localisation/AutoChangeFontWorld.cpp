/*
 * Remembers the 3D label's font at start, then reapplies the language's font on each change event.
 */
#include "localisation/AutoChangeFontWorld.h"

#include "engine/core/GameObject.h"
#include "localisation/GameLanguage.h"

void AutoChangeFontWorld::Start() {
    text = GetComponent<pw::TextMesh>();
    if (!text) return;
    df_font = text->font;
    subscription_.Subscribe([this] { ChangeFont(); });
    ChangeFont();
}

void AutoChangeFontWorld::OnDestroy() { subscription_.Release(); }

void AutoChangeFontWorld::ChangeFont() {
    // This font stays only when the language names no 3D font; otherwise it is replaced below.
    if (GameLanguage::DefaultLanguage() && text) text->font = df_font;
    std::string font = GameLanguage::TMFont();
    if (font.empty()) return;
    if (!text) text = GetComponent<pw::TextMesh>();
    if (text) text->font = font;
}
