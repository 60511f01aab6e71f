#include "localisation/AutoChangeText.h"

#include "localisation/GameLanguage.h"
#include "platform/Log.h"
#include "platform/core/GameObject.h"

void AutoChangeText::Start() {
    text = GetComponent<pw::Text>();
    if (!text) {
        pw::Log::Warning("Object: " + gameObject()->name + " not include text");
        return;
    }
    df_font = text->font;
    subscription_.Subscribe([this] { ChangeFont(); });
    ChangeFont();
    text->text = GameLanguage::Get(id_text);
}

void AutoChangeText::OnDestroy() {
    subscription_.Release();
}

void AutoChangeText::ChangeFont() {
    if (!text) return;
    text->text = GameLanguage::Get(id_text);
    if (GameLanguage::DefaultLanguage())
        text->font = df_font;
    else if (std::string font = GameLanguage::Font(); !font.empty())
        text->font = font;
}
