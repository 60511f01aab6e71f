/*
 * Refreshes a 3D label's wording and font together, once at start and then through its
 * subscription.
 */
#include "localisation/AutoChangeTextTM.h"

#include "localisation/GameLanguage.h"
#include "platform/core/GameObject.h"

void AutoChangeTextTM::Start() {
    text = GetComponent<pw::TextMesh>();
    if (!text) return;
    // Taken before ChangeFont can replace it, so that returning to the default language restores
    // the label's font.
    df_font = text->font;
    subscription_.Subscribe([this] { ChangeFont(); });
    ChangeFont();
    text->text = GameLanguage::Get(id_text);
}

void AutoChangeTextTM::OnDestroy() {
    subscription_.Release();
}

void AutoChangeTextTM::ChangeFont() {
    if (!text) return;
    text->text = GameLanguage::Get(id_text);
    if (GameLanguage::DefaultLanguage())
        text->font = df_font;
    else if (std::string font = GameLanguage::TMFont(); !font.empty())
        text->font = font;
}
