#pragma once
// Loads the semicolon-separated text table once, settles the display language (stored choice,
// else the device language, else the default) and answers text lookups by key.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/Device.h"
#include "localisation/LanguageAsset.h"

class GameLanguage : public pw::Component {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    static inline pw::Ref<GameLanguage> instance;

    // The table's whole text. Left empty, the shipped data/lang.csv is read at creation.
    std::string asset;
    std::vector<LanguageAsset> langs = DefaultLanguages();
    std::string default_code = "EN";
    std::string crr_lang_code;
    pw::Event<> evtChangeFont;

    void Awake() override;

    // The current language's text; "empty!!" (and a log line) when there is none.
    static std::string Get(std::string_view key);
    // The current language's text, or `english` while no language is applied.
    static std::string GetOr(std::string_view key, std::string_view english);
    // Applies a language; always answers false (callers never rely on it).
    bool SetLanguage(const std::string& lang_code);
    // The current language's fonts; empty when there is no current language or it has none.
    static std::string Font();
    static std::string TMFont();
    static bool DefaultLanguage();

    // Fills the dictionary from a table text; returns the number of lines skipped as malformed.
    int PrepareLanguageData(std::string_view text);
    const std::map<std::string, Table, std::less<>>& dictionary() const { return dictionary_; }
    const LanguageAsset* lang() const { return hasLang_ ? &lang_ : nullptr; }

    // The table code for a device language (German -> "DE"); default_code for the rest.
    std::string CodeForSystemLanguage(pw::SystemLanguage language) const;

    static std::u16string UTF8TOUnicode(std::string_view text);
    static std::string UnicodeToUTF8(std::u16string_view text);

    // The supported languages with Noto font families found on the system.
    static std::vector<LanguageAsset> DefaultLanguages();
    static std::string ReadTextAsset(const std::string& fileName);

private:
    std::map<std::string, Table, std::less<>> dictionary_;
    const Table* dict_ = nullptr;
    LanguageAsset lang_;
    bool hasLang_ = false;
    bool defaultLanguage_ = false;
};
