// The texts that stayed English whatever the language: "Level N", "Loading...", the stand-in
// player name and the house ads' labels and controls, from the shipped text table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameAdWords.h"
#include "engine/local/HouseAdOverlay.h"
#include "localisation/GameLanguage.h"
#include "screens/PanelLoading.h"
#include "screens/PanelText.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

// Sets up a device in one language with the shipped text table, then checks the words that the
// screens and the house ads show. The device language is set before the language object is built,
// since that object picks its language while coming up. OverlayTexts opens an ad overlay, collects
// the texts below it and removes it again, so the texts of two openings do not mix. The tests
// outside the fixture cover the overlay's built-in English words and the completeness of the
// table.
struct DeviceIn : pwtest::StoreFixture {
    explicit DeviceIn(pw::SystemLanguage language) {
        services.device.language = language;
        world.runtime().BeginBuild();
        world.Create("GameLanguage")->AddComponent<GameLanguage>();  // reads data/lang.csv
        world.runtime().EndBuild();
        world.Step();
    }
    std::vector<std::string> OverlayTexts(pw::AdFormat format, double seconds) {
        pw::HouseAdOverlay* overlay = pw::HouseAdOverlay::Open(format, seconds, 0, pelliwick::GameAdWords(), nullptr);
        std::vector<pw::Text*> texts;
        overlay->gameObject()->GetComponentsInChildren(texts, true);
        std::vector<std::string> out;
        // The strings are copied out because the Text objects are destroyed with the overlay on
        // the next line.
        for (pw::Text* t : texts) out.push_back(t->text);
        pw::Object::DestroyImmediate(overlay->gameObject());
        return out;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // The world is declared last and so destroyed first, before the services; the store in the
    // base class outlives both.
    pwtest::FakeServices services;
    pwtest::TestWorld world;
};

struct RussianDevice : DeviceIn {
    RussianDevice() : DeviceIn(pw::SystemLanguage::Russian) {}
};

TEST_F(RussianDevice, LevelLoadingAndTheStandInNameAreInTheTablesWords) {
    EXPECT_EQ(LevelText(5), "Уровень 5");
    EXPECT_EQ(PanelLoading::LoadingText(3), "Загрузка...");
    // The second argument is the fallback; getting Игрок instead of Player shows that the table
    // has the key.
    EXPECT_EQ(GameLanguage::GetOr("player_name", "Player"), "Игрок");
}

TEST_F(RussianDevice, HouseAdsSpeakTheLanguageAndGreetANewPlayerAsNew) {
    // No FirstLoading value has been stored yet, so the overlay greets a new player. The 1 passed
    // as seconds shows up in the closing text.
    const std::vector<std::string> first = OverlayTexts(pw::AdFormat::AppOpen, 1);
    EXPECT_TRUE(Has(first, "Добро пожаловать")) << "a first launch is not a return";
    EXPECT_FALSE(Has(first, "С возвращением"));
    EXPECT_TRUE(Has(first, "Закрыть можно через 1 с"));

    // Only this value changes between the two app-open overlays, so the greeting has to be chosen
    // anew at each opening.
    store.SetInt("FirstLoading", 1);
    EXPECT_TRUE(Has(OverlayTexts(pw::AdFormat::AppOpen, 1), "С возвращением"));
    const std::vector<std::string> rewarded = OverlayTexts(pw::AdFormat::Rewarded, 10);
    EXPECT_TRUE(Has(rewarded, "Реклама с наградой"));
    EXPECT_TRUE(Has(rewarded, "Награда через 10 с"));
    EXPECT_TRUE(Has(rewarded, "Пропустить (без награды)"));
}

TEST(HouseAdWords, WithoutALookupTheEnglishWordsStand) {
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    // The empty braces stand where the game's word lookup is passed elsewhere, and this world has
    // no language object, so the overlay must use its own words. The 3 seconds are filled into
    // them.
    pw::HouseAdOverlay* overlay = pw::HouseAdOverlay::Open(pw::AdFormat::Interstitial, 3, 0, {}, nullptr);
    std::vector<pw::Text*> texts;
    overlay->gameObject()->GetComponentsInChildren(texts, true);
    std::vector<std::string> seen;
    for (pw::Text* t : texts) seen.push_back(t->text);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "You can close this ad in 3 s"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Ad"), seen.end());
}

TEST(HouseAdWords, EveryKeyHasATextInEveryLanguage) {
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    // No build block is open here, so the component loads its table as it is added and the
    // dictionary can be read on the next line.
    auto* language = world.Create("GameLanguage")->AddComponent<GameLanguage>();
    ASSERT_EQ(language->dictionary().size(), 11u);
    for (const char* key : {"level", "loading", "player_name", "close", "ad_label", "ad_rewarded", "ad_welcome",
                            "ad_welcome_back", "ad_close_in", "ad_skip_no_reward", "ad_reward_in", "ad_reward_earned"})
        for (const auto& [code, table] : language->dictionary()) {
            auto it = table.find(key);
            EXPECT_TRUE(it != table.end() && !it->second.empty()) << key << " in " << code;
            // The two countdown keys, ad_close_in and ad_reward_in, need a {0} where the seconds
            // go. The end test is repeated because EXPECT_TRUE does not stop the test, and an end
            // iterator must not be dereferenced.
            if (std::string(key).ends_with("_in") && it != table.end()) {
                EXPECT_NE(it->second.find("{0}"), std::string::npos) << key << " in " << code << " shows the seconds";
            }
        }
}

}  // namespace
