#include "localisation/AutoChangeTextTM.h"

#include "localisation/GameLanguage.h"
#include "platform/core/GameObject.h"

void AutoChangeTextTM::Start() {
    text = GetComponent<pw::TextMesh>();
    if (!text) return;
    df_font = text->font;
    if (GameLanguage* language = GameLanguage::Instance())
        subscription_ = language->evtChangeFont.add([this] { ChangeFont(); });
    ChangeFont();
    text->text = GameLanguage::Get(id_text);
}

void AutoChangeTextTM::OnDestroy() {
    if (GameLanguage* language = GameLanguage::Instance(); language && subscription_)
        language->evtChangeFont.remove(subscription_);
    subscription_ = 0;
}

void AutoChangeTextTM::ChangeFont() {
    if (!text) return;
    text->text = GameLanguage::Get(id_text);
    if (GameLanguage::DefaultLanguage())
        text->font = df_font;
    else if (std::string font = GameLanguage::TMFont(); !font.empty())
        text->font = font;
}
