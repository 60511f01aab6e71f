// The text table's rules, the language choice at start and the text components.
#include <gtest/gtest.h>

#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "localisation/AutoChangeFont.h"
#include "localisation/AutoChangeFontWorld.h"
#include "localisation/AutoChangeText.h"
#include "localisation/AutoChangeTextWorld.h"
#include "localisation/GameLanguage.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace {

// Runs the language object on small semicolon-separated tables, with fake device services and a
// preference store made current for each test. The stored code or the device's language is set
// first and the object is then built through Create, because it picks its language while it comes
// up. Texts and fonts are read back through the static GameLanguage calls. The component tests add
// labels afterwards and step the world so that they take their text and font; a later SetLanguage
// reaches them without another step.
constexpr const char* kTable =
    "KEY;EN;VI\n"
    "play;Play;Chơi\n"
    "play;Second;Thứ hai\n"
    "only_en;Only English\n"
    "too_many;A;B;C\n"
    "crlf;Line;Dòng\r\n"
    "\n";

struct LanguageFixture : ::testing::Test {
    // The store is made current before a test body can build a GameLanguage, which reads its
    // stored code from there. The destructor takes the pointer back because the store dies with
    // the fixture.
    LanguageFixture() { pw::PreferenceStore::SetCurrent(&store); }
    ~LanguageFixture() override { pw::PreferenceStore::SetCurrent(nullptr); }

    // The build block holds back the component's start-up until EndBuild, so the table and the
    // records are in place when it reads them. Empty langs leave the component's own records
    // standing. An empty table is passed on as it is, and the component then comes up with the
    // shipped one.
    GameLanguage* Create(std::string table = kTable, std::vector<LanguageAsset> langs = {}) {
        world.runtime().BeginBuild();
        GameLanguage* language = world.Create("GameLanguage")->AddComponent<GameLanguage>();
        language->asset = std::move(table);
        if (!langs.empty()) language->langs = std::move(langs);
        world.runtime().EndBuild();
        return language;
    }

    // Members are destroyed in reverse order, so the world and its objects go first, while the
    // services and the store still exist.
    pwtest::FakeServices services;
    pw::PreferenceStore store;
    pwtest::TestWorld world;
};

TEST_F(LanguageFixture, TextTableRules) {
    struct Case {
        const char* code;
        const char* key;
        const char* expected;
    };
    // The table holds play twice, and the expected Chơi and Play show that the first line wins
    // over Second and Thứ hai.
    const Case cases[] = {
        {"VI", "play", "Chơi"},          {"EN", "play", "Play"},       // matched to the header by position
        {"VI", "only_en", "empty!!"},    {"EN", "only_en", "Only English"},  // a short line lacks the rest
        {"EN", "too_many", "empty!!"},   // more cells than the header: the line is skipped
        {"VI", "crlf", "Dòng\r"},        // only the line feed separates lines
        {"EN", "missing", "empty!!"},
    };
    for (const Case& c : cases) {
        store.SetString("SETTING_LANG", c.code);
        GameLanguage* language = Create();
        EXPECT_EQ(GameLanguage::Get(c.key), c.expected) << c.code << " " << c.key;
        EXPECT_EQ(language->crr_lang_code, c.code);
        // No frame is stepped in this loop, so the object is removed at once; the next case then
        // starts without an earlier language object.
        pw::Object::DestroyImmediate(language->gameObject());
    }
    EXPECT_TRUE(world.log.Contains("[GameLanguage]: key(missing) is empty value"));
    EXPECT_TRUE(world.log.Contains("[GameLanguage]: key(only_en) is empty value"));
}

TEST_F(LanguageFixture, LineWithMoreCellsThanTheHeaderIsSkippedWithAWarning) {
    GameLanguage* language = Create("KEY;EN\n");
    // The component was built on a table with no entries, so this direct call supplies the lines
    // under test. The header has two cells and the bad line three, which gives a return value of
    // 1, while the line before it is still taken.
    int skipped = language->PrepareLanguageData("KEY;EN\nfine;Fine\nbad;One;Two\n");
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(language->dictionary().at("EN").count("bad"), 0u);
    EXPECT_EQ(language->dictionary().at("EN").count("fine"), 1u);
    // One log entry has to be a warning and name the key as well; Contains is given only a text
    // and could not tell the level.
    bool warned = false;
    for (auto& [level, line] : world.log.lines)
        warned |= level == pw::LogLevel::Warning && line.find("(key bad)") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(LanguageFixture, InvalidUtf8InACellBecomesTheReplacementCharacter) {
    // The literal is split after \xff because b is a hex digit and would be read as part of the
    // escape. The byte FF cannot occur in UTF-8; it comes back as EF BF BD, the encoding of
    // U+FFFD, with the a and b around it kept.
    Create("KEY;EN\nbroken;a\xff" "b\n");
    EXPECT_EQ(GameLanguage::Get("broken"), "a\xEF\xBF\xBD" "b");
}

TEST_F(LanguageFixture, NoTableAnswersEmptyForEveryKey) {
    // The stored FR has no column in this table. The lookup does not fall back to the English
    // text, and the font is an empty string.
    store.SetString("SETTING_LANG", "FR");
    Create("KEY;EN\nplay;Play\n");
    EXPECT_EQ(GameLanguage::Get("play"), "empty!!");
    EXPECT_EQ(GameLanguage::Font(), "");
}

TEST_F(LanguageFixture, LanguageChoice) {
    using L = pw::SystemLanguage;
    // Every language has its own number as text. XX has a column here but no record among the
    // component's own, which the last case relies on.
    const std::string table = "KEY;EN;VI;FR;DE;IT;JP;KR;PT;RU;ES;ZH;XX\nplay;1;2;3;4;5;6;7;8;9;10;11;12\n";
    struct Case {
        const char* stored;
        L device;
        const char* code;
        const char* storedAfter;
        bool asksDevice;
    };
    const Case cases[] = {
        {"FR", L::German, "FR", "FR", false},  // a stored choice wins; the device is not asked
        {"", L::German, "DE", "DE", true},
        {"", L::English, "EN", "EN", true},
        {"", L::Vietnamese, "VI", "VI", true},
        {"", L::Japanese, "JP", "JP", true},
        {"", L::Korean, "KR", "KR", true},
        {"", L::Chinese, "ZH", "ZH", true},
        {"", L::ChineseSimplified, "EN", "EN", true},  // only the generic Chinese value maps
        {"", L::ChineseTraditional, "EN", "EN", true},
        {"", L::Portuguese, "PT", "PT", true},
        {"", L::Russian, "RU", "RU", true},
        {"", L::Spanish, "ES", "ES", true},
        {"", L::Italian, "IT", "IT", true},
        {"", L::French, "FR", "FR", true},
        {"", L::Arabic, "EN", "EN", true},
        {"XX", L::English, "XX", "XX", false},  // a table without a record: texts, no fonts
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        // An empty code in a case means that the key is absent after DeleteAll, not that an empty
        // string is stored.
        if (*c.stored) store.SetString("SETTING_LANG", c.stored);
        services.device.language = c.device;
        // The log is emptied for each case, since the device line left by the fourteen cases
        // before XX would make its check for no question fail.
        world.log.lines.clear();
        GameLanguage* language = Create(table);
        EXPECT_EQ(language->crr_lang_code, c.code) << c.code;
        EXPECT_EQ(store.GetString("SETTING_LANG"), c.storedAfter) << c.code;
        EXPECT_EQ(world.log.Contains("System Language: "), c.asksDevice) << c.code;
        // DefaultLanguage answers yes or no rather than giving a code: it is true for EN and false
        // for the others.
        EXPECT_EQ(GameLanguage::DefaultLanguage(), std::string(c.code) == "EN") << c.code;
        pw::Object::DestroyImmediate(language->gameObject());
    }
}

TEST_F(LanguageFixture, TableWithoutRecordReadsTextsButKeepsFontsAndStoresNothing) {
    services.device.language = pw::SystemLanguage::German;
    // The device asks for DE, which the table has and the records lack. The text still comes from
    // the DE column, but the missing record means no font and no saved choice.
    Create("KEY;EN;DE\nplay;Play;Spielen\n", {{"English", "EN", "Latin", "Latin TM"}});
    EXPECT_EQ(GameLanguage::Get("play"), "Spielen");
    EXPECT_FALSE(store.HasKey("SETTING_LANG"));
    EXPECT_EQ(GameLanguage::Font(), "");
}

TEST_F(LanguageFixture, FirstLaunchInGermanTakesTheGermanFonts) {
    services.device.language = pw::SystemLanguage::German;
    // The third value of a record is the font for Text and the fourth the font for TextMesh:
    // German UI is expected here, German TM in the 3D test.
    Create("KEY;EN;DE\nplay;Play;Spielen\n",
           {{"English", "EN", "Latin", "Latin TM"}, {"Deutsch", "DE", "German UI", "German TM"}});
    pw::GameObject* label = world.Create("Label");
    pw::Text* text = label->AddComponent<pw::Text>();
    text->font = "Own Font";
    // The key can be set after the component is added, because the component applies text and font
    // in the step below.
    label->AddComponent<AutoChangeText>()->id_text = "play";
    pw::GameObject* fontOnly = world.Create("FontOnly");
    pw::Text* other = fontOnly->AddComponent<pw::Text>();
    other->text = "kept";
    fontOnly->AddComponent<AutoChangeFont>();
    world.Step();
    EXPECT_EQ(store.GetString("SETTING_LANG"), "DE");
    EXPECT_EQ(text->text, "Spielen");
    EXPECT_EQ(text->font, "German UI");
    EXPECT_EQ(other->font, "German UI");
    EXPECT_EQ(other->text, "kept");
}

TEST_F(LanguageFixture, ThreeDTextsTakeTheThreeDFonts) {
    services.device.language = pw::SystemLanguage::German;
    GameLanguage* language = Create("KEY;EN;DE\nplay;Play;Spielen\n",
                                    {{"English", "EN", "Latin", "Latin TM"}, {"Deutsch", "DE", "German UI", "German TM"}});
    pw::GameObject* label = world.Create("Label");
    pw::TextMesh* text = label->AddComponent<pw::TextMesh>();
    text->font = "Own";
    label->AddComponent<AutoChangeTextWorld>()->id_text = "play";
    pw::GameObject* fontOnly = world.Create("FontOnly");
    pw::TextMesh* other = fontOnly->AddComponent<pw::TextMesh>();
    other->font = "Own";
    fontOnly->AddComponent<AutoChangeFontWorld>();
    world.Create("Bare")->AddComponent<AutoChangeTextWorld>();  // no label: inert, no message
    world.Step();
    EXPECT_EQ(text->text, "Spielen");
    EXPECT_EQ(text->font, "German TM");
    EXPECT_EQ(other->font, "German TM");
    EXPECT_FALSE(world.log.Contains("Object: Bare"));

    // In the default language the 3D text keeps its own font, but the font-only component
    // takes the default language's 3D font when its record has one.
    language->SetLanguage("EN");
    EXPECT_EQ(text->text, "Play");
    EXPECT_EQ(text->font, "Own");
    EXPECT_EQ(other->font, "Latin TM");
}

TEST_F(LanguageFixture, DefaultLanguageKeepsTheElementsOwnFontAndReappliesOnTheEvent) {
    GameLanguage* language = Create("KEY;EN;VI\nplay;Play;Chơi\n",
                                    {{"English", "EN", "Latin", ""}, {"Tiếng Việt", "VI", "Viet UI", ""}});
    pw::GameObject* label = world.Create("Label");
    pw::Text* text = label->AddComponent<pw::Text>();
    text->font = "Own Font";
    label->AddComponent<AutoChangeText>()->id_text = "play";
    world.Step();
    EXPECT_EQ(text->text, "Play");
    EXPECT_EQ(text->font, "Own Font");

    // No frame is stepped between the switch and the checks, so the components must react to the
    // change event itself. The return to EN brings back Own Font, which means that the component
    // remembers the font the element had before Viet UI replaced it.
    language->SetLanguage("VI");
    EXPECT_EQ(text->text, "Chơi");
    EXPECT_EQ(text->font, "Viet UI");
    language->SetLanguage("EN");
    EXPECT_EQ(text->font, "Own Font");

    pw::Object::DestroyImmediate(label);
    // A destroyed component must leave the event, or the next language change would call into an
    // object that is gone.
    EXPECT_EQ(language->evtChangeFont.size(), 0u);
}

TEST_F(LanguageFixture, TextComponentWithoutTextElementLogsAndStaysInert) {
    Create();
    world.Create("Bare")->AddComponent<AutoChangeText>()->id_text = "play";
    world.Step();
    EXPECT_TRUE(world.log.Contains("Object: Bare not include text"));
    // Without a Text there is nothing to update, so the component does not subscribe to the font
    // event either.
    EXPECT_EQ(GameLanguage::instance.Get()->evtChangeFont.size(), 0u);
}

TEST_F(LanguageFixture, ShippedTableHasEveryLanguageForEveryKey) {
    GameLanguage* language = Create("");
    const char* codes[] = {"EN", "VI", "FR", "DE", "IT", "JP", "KR", "PT", "RU", "ES", "ZH"};
    ASSERT_EQ(language->dictionary().size(), std::size(codes));
    const auto& english = language->dictionary().at("EN");
    // Equal sizes would also hold for tables that all loaded nearly empty, so the English one must
    // first have more than 20 keys.
    EXPECT_GT(english.size(), 20u);
    for (const char* code : codes) {
        const auto& table = language->dictionary().at(code);
        EXPECT_EQ(table.size(), english.size()) << code;
        for (auto& [key, text] : table) EXPECT_FALSE(text.empty()) << code << " " << key;
    }
}

}  // namespace
