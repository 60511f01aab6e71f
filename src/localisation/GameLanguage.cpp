/*
 * Holds the parsed text table and the one applied language, which the static lookups read through
 * instance. Awake parses the table first, then chooses a code and hands it to SetLanguage, which
 * selects that language's texts, copies its font record and raises evtChangeFont so that
 * subscribed labels refresh. Until a language is applied, Get answers with the placeholder and the
 * font getters with empty strings.
 */
#include "localisation/GameLanguage.h"

#include "core/PrefKeys.h"
#include "core/Utf16.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "localisation/TextTable.h"

namespace {

constexpr std::string_view kLangKey = PrefKeys::Language;
constexpr std::string_view kEmpty = "empty!!";

}  // namespace

void GameLanguage::Awake() {
    instance = this;
    if (asset.empty()) asset = ReadTextAsset("lang.csv");
    PrepareLanguageData(asset);

    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    crr_lang_code = store ? store->GetString(kLangKey, "") : "";
    // The device language counts only while no choice is stored. SetLanguage stores the code it
    // applies, so with a preference store the next start finds it there.
    if (crr_lang_code.empty()) {
        pw::SystemLanguage system = pw::Services::Device().Language();
        pw::Log::Info(std::string("System Language: ") + pw::SystemLanguageName(system));
        crr_lang_code = CodeForSystemLanguage(system);
    }
    SetLanguage(crr_lang_code);
    if (pw::Runtime* runtime = pw::Runtime::Current()) runtime->DontDestroyOnLoad(gameObject());
}

int GameLanguage::PrepareLanguageData(std::string_view text) { return TextTable::Parse(text, dictionary_); }

std::string GameLanguage::Get(std::string_view key) {
    GameLanguage* self = instance.Get();
    if (self && self->dict_)
        if (auto it = self->dict_->find(key); it != self->dict_->end()) return it->second;
    // Reached without an instance, without an applied table or when the key is absent from the
    // current language; other languages are not searched.
    pw::Log::Warning("[GameLanguage]: key(" + std::string(key) + ") is empty value");
    return std::string(kEmpty);
}

std::string GameLanguage::GetOr(std::string_view key, std::string_view english) {
    GameLanguage* self = instance.Get();
    // The English text stands in only while no language is applied. After that a missing key gives
    // Get's placeholder, not this argument.
    if (!self || !self->lang()) return std::string(english);
    return Get(key);
}

bool GameLanguage::SetLanguage(const std::string& lang_code) {
    crr_lang_code = lang_code;
    defaultLanguage_ = lang_code == default_code;
    auto table = dictionary_.find(lang_code);
    // A code with no column in the table leaves here, so dict_, the font record and the stored
    // choice stay as they were.
    if (table == dictionary_.end()) return false;
    // Points into dictionary_, whose entries keep their address when languages are added; erasing
    // this one would leave dict_ dangling.
    dict_ = &table->second;
    for (const LanguageAsset& record : langs) {
        if (record.lang_code != lang_code) continue;
        lang_ = record;
        hasLang_ = true;
        if (pw::PreferenceStore* store = pw::PreferenceStore::Current()) store->SetString(kLangKey, lang_code);
        // Raised after dict_ and lang_ are set, because the handlers read texts and fonts back
        // through the static getters.
        evtChangeFont.Raise();
        break;
    }
    return false;
}

std::string GameLanguage::Font() {
    GameLanguage* self = instance.Get();
    return self && self->hasLang_ ? self->lang_.font : std::string();
}

std::string GameLanguage::TMFont() {
    GameLanguage* self = instance.Get();
    return self && self->hasLang_ ? self->lang_.tm_font : std::string();
}

bool GameLanguage::DefaultLanguage() {
    GameLanguage* self = instance.Get();
    return self && self->defaultLanguage_;
}

std::string GameLanguage::CodeForSystemLanguage(pw::SystemLanguage language) const {
    using L = pw::SystemLanguage;
    switch (language) {
        // Only the generic Chinese value maps; its simplified and traditional values fall through.
        case L::Chinese: return "ZH";
        case L::English: return "EN";
        case L::French: return "FR";
        case L::German: return "DE";
        case L::Italian: return "IT";
        case L::Japanese: return "JP";
        case L::Korean: return "KR";
        case L::Portuguese: return "PT";
        case L::Russian: return "RU";
        case L::Spanish: return "ES";
        case L::Vietnamese: return "VI";
        default: return default_code;
    }
}

std::u16string GameLanguage::UTF8TOUnicode(std::string_view text) { return Utf16::FromUtf8(text); }

std::string GameLanguage::UnicodeToUTF8(std::u16string_view text) { return Utf16::ToUtf8(text); }

// Each lang_code has to equal a header cell of the text table, since SetLanguage needs both a
// column and a record to apply a language.
std::vector<LanguageAsset> GameLanguage::DefaultLanguages() {
    const std::string latin = "Noto Sans";
    return {
        {"English", "EN", latin, latin},
        {"Tiếng Việt", "VI", latin, latin},
        {"Français", "FR", latin, latin},
        {"Deutsch", "DE", latin, latin},
        {"Italiano", "IT", latin, latin},
        {"日本語", "JP", "Noto Sans CJK JP", "Noto Sans CJK JP"},
        {"한국어", "KR", "Noto Sans CJK KR", "Noto Sans CJK KR"},
        {"Português", "PT", latin, latin},
        {"Русский", "RU", latin, latin},
        {"Español", "ES", latin, latin},
        {"中文", "ZH", "Noto Sans CJK SC", "Noto Sans CJK SC"},
    };
}

std::string GameLanguage::ReadTextAsset(const std::string& fileName) {
    std::filesystem::path file = pw::Paths::AssetDir() / fileName;
    std::string text, why;
    if (!pw::FileText::Read(file, text, why)) {
        pw::Log::Warning("[GameLanguage] could not read the text table " + file.string() + " because " + why +
                         "; every text shows \"empty!!\". Check the game's data folder.");
        // Empty text parses to no languages, so SetLanguage then finds no table to apply.
        return {};
    }
    return text;
}
