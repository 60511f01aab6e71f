/*
 * Adds a key lookup to the inherited font change, so the base's one subscription refreshes wording
 * and font together.
 */
#include "localisation/AutoChangeText.h"

#include "engine/core/GameObject.h"
#include "localisation/GameLanguage.h"

void AutoChangeText::ChangeFont() {
    if (!text) return;
    text->text = GameLanguage::Get(id_text);
    AutoChangeFont::ChangeFont();
}

AutoChangeText* AutoChangeText::Attach(pw::Text* label, std::string key) {
    if (!label) return nullptr;
    auto* component = label->gameObject()->AddComponent<AutoChangeText>();
    // Must be set before Start, which does the first lookup.
    component->id_text = std::move(key);
    return component;
}
