#include "localisation/AutoChangeFontTM.h"

#include "localisation/GameLanguage.h"
#include "platform/core/GameObject.h"

void AutoChangeFontTM::Start() {
    text = GetComponent<pw::TextMesh>();
    if (!text) return;
    df_font = text->font;
    if (GameLanguage* language = GameLanguage::Instance())
        subscription_ = language->evtChangeFont.add([this] { ChangeFont(); });
    ChangeFont();
}

void AutoChangeFontTM::OnDestroy() {
    if (GameLanguage* language = GameLanguage::Instance(); language && subscription_)
        language->evtChangeFont.remove(subscription_);
    subscription_ = 0;
}

void AutoChangeFontTM::ChangeFont() {
    if (GameLanguage::DefaultLanguage() && text) text->font = df_font;
    std::string font = GameLanguage::TMFont();
    if (font.empty()) return;
    if (!text) text = GetComponent<pw::TextMesh>();
    if (text) text->font = font;
}
