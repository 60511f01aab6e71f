// The texts that used to stay English in every language: the reminders, the pre-ad overlay's
// title and the no-connection notice all come from the text table in the player's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ConnectionWatch.h"
#include "engine/ui/UiBuilder.h"
#include "localisation/GameLanguage.h"
#include "notifications/NotificationManager.h"
#include "screens/PanelAdsBlock.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

// Runs the reminders, the pre-ad overlay and the no-connection notice on a two-column table with
// the device set to Japanese. The fixture creates the language and notification objects in one
// build block, so the table is in place before they come up, and then steps once. The tests read
// either what the fake notification service was given or the texts below a panel. The last test
// uses a table without the reminder keys and expects the manager's texts to stay as they were.
constexpr const char* kTable =
    "KEY;EN;JP\n"
    "noti_noon;Noon;ひる\n"
    "noti_evening;Evening;よる\n"
    "noti_comeback;Come back;もどって\n"
    "ad_coming;Ad is coming;こうこく\n"
    "no_internet;No internet;つながらない\n"
    "check_connection;Check it;かくにん\n";

struct JapaneseDevice : pwtest::StoreFixture {
    JapaneseDevice() {
        services.device.language = pw::SystemLanguage::Japanese;
        world.runtime().BeginBuild();
        auto* language = world.Create("GameLanguage")->AddComponent<GameLanguage>();
        language->asset = kTable;
        reminders = world.Create("Notifications")->AddComponent<NotificationManager>();
        world.runtime().EndBuild();
        world.Step();
    }
    static std::vector<std::string> TextsUnder(pw::GameObject* root) {
        std::vector<pw::Text*> texts;
        root->GetComponentsInChildren(texts, true);
        std::vector<std::string> out;
        for (pw::Text* t : texts) out.push_back(t->text);
        return out;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
    // A plain pointer into the world, which owns the object; it is valid for as long as the
    // fixture's world lives.
    NotificationManager* reminders = nullptr;
};

TEST_F(JapaneseDevice, RemindersAreScheduledInThePlayersLanguage) {
    std::vector<std::string> texts;
    for (const auto& n : services.notifications.scheduled) texts.push_back(n.notification.text);
    EXPECT_TRUE(Has(texts, "ひる"));
    EXPECT_TRUE(Has(texts, "よる"));
    // Pausing the app is what schedules the come-back reminder; the noon and evening ones were
    // already there after the fixture's step.
    reminders->OnApplicationPause(true);
    // The whole schedule is read again, so the check against Noon covers everything the service
    // holds after the pause.
    texts.clear();
    for (const auto& n : services.notifications.scheduled) texts.push_back(n.notification.text);
    EXPECT_TRUE(Has(texts, "もどって"));
    EXPECT_FALSE(Has(texts, "Noon"));
}

TEST_F(JapaneseDevice, PreAdOverlayAndNoConnectionNoticeShowTheTableTexts) {
    pw::Canvas* ui = pw::UiBuilder::CreateCanvas("Canvas");
    PanelAdsBlock* overlay = PanelAdsBlock::Create(ui->transform());
    ConnectionWatch* check = ConnectionWatch::Create(100);
    // Both panels are switched on directly, without an ad coming up or a connection being lost.
    // The step then lets the table's texts reach the labels before they are read.
    overlay->gameObject()->SetActive(true);
    check->objPanel->SetActive(true);
    world.Step();
    EXPECT_TRUE(Has(TextsUnder(overlay->gameObject()), "こうこく"));
    std::vector<std::string> notice = TextsUnder(check->objPanel.Get());
    EXPECT_TRUE(Has(notice, "つながらない"));
    EXPECT_TRUE(Has(notice, "かくにん"));
}

TEST(ReminderTexts, KeepTheirOwnTextsWhenTheTableLacksTheKeys) {
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    world.runtime().BeginBuild();
    world.Create("GameLanguage")->AddComponent<GameLanguage>()->asset = "KEY;EN\nplay;Play\n";
    auto* reminders = world.Create("Notifications")->AddComponent<NotificationManager>();
    // This copy is taken while the build block is still open, before the manager can look anything
    // up, so the comparison shows whether start-up changed the texts.
    const std::vector<std::string> before = reminders->notificationTexts;
    world.runtime().EndBuild();
    world.Step();
    EXPECT_EQ(reminders->notificationTexts, before);
}

}  // namespace
