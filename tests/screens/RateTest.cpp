// Both rating components and the store page they open: the address built from the settings,
// the five-star prompt the game shows (slides in, submit after a pick, store only at five) and
// the rate-button variant (store above two stars, closing half a second later, always logged).
#include <gtest/gtest.h>

#include "analytics/AnalyticsManager.h"
#include "content/SettingsPanels.h"
#include "engine/Settings.h"
#include "engine/input/Screen.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "screens/CanvasManager.h"
#include "screens/PanelRate.h"
#include "screens/Rate.h"
#include "screens/StorePage.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

// Runs both rating components against a fake device and fake analytics, where an opened page is an
// entry in openedUrls and a logged rating is an event to look up. A shared fixture supplies the
// settings, the analytics object and the canvas; one derived fixture shows the game's own prompt,
// the other assembles a PanelRate by hand. In both, a star is picked first and then submitted.
// This address is what the fixture's settings must produce.
constexpr const char* kPage = "https://play.example/store/apps/details?id=com.pelliwick.game";

TEST(StorePageAddress, PutsTheEncodedIdAsTheOnlyQueryOfTheStoreAddress) {
    struct Case {
        const char* base;
        const char* id;
        const char* expected;
    };
    // A query or fragment already in the base is dropped, so id=old does not survive. An empty
    // base falls back to the Google Play address, reserved characters in the id are
    // percent-encoded, and an empty id gives an empty address.
    const Case cases[] = {
        {"https://play.example/store/apps/details", "com.pelliwick.game", kPage},
        {"https://play.example/store/apps/details?id=old#top", "com.pelliwick.game", kPage},
        {"", "com.pelliwick.game", "https://play.google.com/store/apps/details?id=com.pelliwick.game"},
        {"https://play.example/store/apps/details", "a b&c=d",
         "https://play.example/store/apps/details?id=a%20b%26c%3Dd"},
        {"https://play.example/store/apps/details", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StorePage::Address(c.base, c.id), c.expected) << c.base << " " << c.id;
}

struct RateFixture : pwtest::StoreFixture {
    RateFixture() {
        pw::Screen::SetSize(1080, 1920);
        settings.Set("app.id", "com.pelliwick.game");
        settings.Set("app.store_url", "https://play.example/store/apps/details?id=com.pelliwick.game");
        // Only the pointer is handed over: the settings stay a member of the fixture and have to
        // outlive their use as the current ones.
        pw::Settings::SetCurrent(&settings);
        firebase = world.Create("Firebase")->AddComponent<AnalyticsManager>();
        firebase->isRemoteDone = true;
        pw::Canvas* ui = pw::UiBuilder::CreateCanvas("Canvas");
        canvas = ui->gameObject()->AddComponent<CanvasManager>();
        world.Step();
    }
    // The destructor body runs before the members are destroyed, so the current settings are
    // cleared while the object still exists.
    ~RateFixture() override { pw::Settings::SetCurrent(nullptr); }

    pw::Settings settings;
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    AnalyticsManager* firebase = nullptr;
    CanvasManager* canvas = nullptr;
};

struct PromptFixture : RateFixture {
    // The base fixture is complete before this initializer runs, so the canvas is already there to
    // build on.
    PromptFixture() : rate(content::BuildRatePrompt(*canvas)) {
        canvas->ShowPanel(PanelKind::Rate);
        // Long enough for the card to finish sliding in; the first test then finds it at rest at
        // height 0.
        world.StepSeconds(0.7);
    }
    int Lit() const {
        int n = 0;
        // The first child of a star is its lit picture; its active flag adds 0 or 1.
        for (auto& star : rate->listStar) n += star->GetChild(0)->gameObject()->activeSelf();
        return n;
    }
    Rate* rate;
};

TEST_F(PromptFixture, SlidesInWithNoStarAndSubmitWaitsForAPick) {
    EXPECT_EQ(canvas->GetPanel(PanelKind::Rate), rate->gameObject());
    pw::RectTransform* card = pw::RectTransform::Of(rate->transform()->GetChild(0)->gameObject());
    EXPECT_NEAR(card->anchoredPosition.y, 0.0f, 0.01f);
    EXPECT_EQ(Lit(), 0);
    EXPECT_FALSE(rate->btnSubmit->interactable);
    rate->SetStar(3);
    EXPECT_EQ(Lit(), 3);
    EXPECT_TRUE(rate->btnSubmit->interactable);
}

TEST_F(PromptFixture, OnlyFiveStarsOpenTheStorePageAndSubmitAlwaysCloses) {
    // Four is the nearest pick that must not open the store. Submitting closes the prompt, so each
    // round shows it again and starts with an empty list of addresses.
    for (int stars : {4, 5}) {
        SCOPED_TRACE(stars);
        services.device.openedUrls.clear();
        canvas->ShowPanel(PanelKind::Rate);
        world.Step();
        rate->SetStar(stars);
        rate->btnSubmit->Press();
        // Comparing the whole list also catches a page opened twice.
        EXPECT_EQ(services.device.openedUrls,
                  stars == 5 ? std::vector<std::string>{kPage} : std::vector<std::string>{});
        EXPECT_FALSE(rate->gameObject()->activeSelf());
    }
}

TEST_F(PromptFixture, GamepadAlonePicksFiveStarsAndSubmitsWhileBackCancels) {
    pw::UiSystem& ui = *pw::UiSystem::Current();
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(ui.focused()->gameObject()->name, "Star1");
    // Four steps right from Star1 end on Star5.
    for (int i = 0; i < 4; ++i) ui.Navigate(pw::NavDirection::Right);
    EXPECT_EQ(ui.focused()->gameObject()->name, "Star5");
    ui.Submit();
    EXPECT_EQ(Lit(), 5);
    ui.Navigate(pw::NavDirection::Down);
    EXPECT_EQ(ui.focused()->gameObject()->name, "BtnSubmit");
    ui.Submit();
    EXPECT_EQ(services.device.openedUrls.size(), 1u);

    canvas->ShowPanel(PanelKind::Rate);
    world.Step();
    ui.Cancel();
    EXPECT_FALSE(rate->gameObject()->activeSelf());
    // Still the one page from the submit before: cancelling adds none.
    EXPECT_EQ(services.device.openedUrls.size(), 1u);
}

struct PanelRateFixture : RateFixture {
    PanelRateFixture() {
        pw::GameObject* go = world.Create("PanelRate", canvas->transform());
        // Hidden before the component is added, so it is the test's OnShow that brings the panel
        // up.
        go->SetActive(false);
        panel = go->AddComponent<PanelRate>();
        for (int i = 0; i < 5; ++i) {
            pw::GameObject* star = world.Create("Star", go->transform());
            // The marker has to be the star's first child, because Markers reads child 0.
            world.Create("Marker", star->transform());
            panel->listStar.push_back(star->transform());
        }
        panel->btnRate = pw::UiBuilder::CreateButton("BtnRate", go->transform(), "");
    }
    std::vector<bool> Markers() const {
        std::vector<bool> on;
        for (auto& star : panel->listStar) on.push_back(star->GetChild(0)->gameObject()->activeSelf());
        return on;
    }
    PanelRate* panel = nullptr;
};

TEST_F(PanelRateFixture, MarkersFollowTheStarValueAndTheRateButtonWaitsForOne) {
    panel->OnShow();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(panel->btnRate->interactable);
    panel->BtnStar(2);
    EXPECT_TRUE(panel->btnRate->interactable);
    // A marker is on when its index is above the star value: for 2, indices 0 to 2 are off and 3
    // and 4 are on.
    EXPECT_EQ(Markers(), (std::vector<bool>{false, false, false, true, true}));
}

TEST_F(PanelRateFixture, AboveTwoOpensTheStoreAndClosesHalfASecondLaterAndEveryRatingIsLogged) {
    struct Case {
        int star;
        bool opens;
        bool openRightAfter;
    };
    // 3 and 2 lie on either side of the limit: 3 opens the store and leaves the panel up for a
    // while, 2 opens nothing and closes it at once.
    for (Case c : {Case{3, true, true}, Case{2, false, false}}) {
        SCOPED_TRACE(c.star);
        services.device.openedUrls.clear();
        // The event count carries over between the rounds, so each compares with its own starting
        // value.
        const int logged = services.analytics.Count("Rate");
        panel->OnShow();
        panel->BtnStar(c.star);
        panel->BtnRate();
        EXPECT_EQ(!services.device.openedUrls.empty(), c.opens);
        EXPECT_EQ(panel->gameObject()->activeSelf(), c.openRightAfter);
        // Checks at 0.45 s and 0.55 s enclose the half-second delay.
        world.StepSeconds(0.45);
        EXPECT_EQ(panel->gameObject()->activeSelf(), c.openRightAfter);
        world.StepSeconds(0.1);
        EXPECT_FALSE(panel->gameObject()->activeSelf());
        EXPECT_EQ(services.analytics.Count("Rate"), logged + 1);
        const auto* event = services.analytics.Last("Rate");
        ASSERT_NE(event, nullptr);
        // The parameter's name is the star value followed by "empty", so the first round looks for
        // "3empty" and the second for "2empty".
        EXPECT_NE(event->Find(std::to_string(c.star) + "empty"), nullptr);
    }
}

}  // namespace
