// The panel registry: panels by kind, the ad overlay, the one-time rating prompt, the network
// notice, and the home-menu switcher.
#include <gtest/gtest.h>

#include "analytics/RemoteValues.h"
#include "engine/store/PreferenceStore.h"
#include "screens/CanvasManager.h"
#include "screens/PanelAdsBlock.h"
#include "screens/UINavigation.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

// The store comes from the base and the services and world are members, so all three exist before
// the constructor body creates the canvas.
struct CanvasFixture : pwtest::StoreFixture {
    CanvasFixture() {
        canvas = world.Create("Canvas")->AddComponent<CanvasManager>();
    }

    // Panels start hidden unless asked otherwise, so a later active state can be put down to the
    // call under test.
    pw::GameObject* Panel(const char* name, bool active = false) {
        pw::GameObject* panel = world.Create(name, canvas->transform());
        panel->SetActive(active);
        return panel;
    }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
    CanvasManager* canvas = nullptr;
};

// Uses its own world instead of the fixture, because the canvas has to be created while the
// loading scene is current and then live through the change to the main one.
TEST(CanvasManagerScenes, RegistersItselfAndSurvivesSceneLoadsWithItsPanels) {
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    world.StartInLoadingScene();
    // A Ref tests false once its object is destroyed, so the check after the reload is meaningful
    // where a raw pointer would dangle.
    pw::Ref<CanvasManager> canvas = world.Create("Canvas")->AddComponent<CanvasManager>();
    pw::GameObject* home = world.Create("Home", canvas->transform());
    canvas->RegisterPanel(PanelKind::Home, home);
    world.ReloadMain(2);
    ASSERT_TRUE(canvas);
    EXPECT_EQ(CanvasManager::instance, canvas);
    EXPECT_EQ(canvas->GetPanel(PanelKind::Home), home);
}

TEST_F(CanvasFixture, PanelsByKindShowAndHideAndMissingOnesDoNothing) {
    pw::GameObject* home = Panel("Home");
    pw::GameObject* shop = Panel("Shop");
    canvas->RegisterPanel(PanelKind::Home, home);
    canvas->RegisterPanel(PanelKind::Shop, shop);
    EXPECT_EQ(canvas->panelHome.Get(), home);  // plain-object kinds fill their named field
    EXPECT_EQ(canvas->GetPanel(PanelKind::Shop), shop);

    canvas->ShowPanel(PanelKind::Home);
    // Showing one panel does not hide another: both are expected to be active afterwards.
    canvas->ShowPanel(PanelKind::Shop);
    EXPECT_TRUE(home->activeSelf());
    EXPECT_TRUE(shop->activeSelf());
    canvas->HidePanel(PanelKind::Shop);
    EXPECT_FALSE(shop->activeSelf());

    canvas->ShowPanel(PanelKind::EndGame);  // never registered
    // The field is filled directly, without RegisterPanel, and its object is then destroyed, so
    // the lookup must report null instead of a dead object.
    canvas->panelSetting = Panel("Setting");
    pw::Object::DestroyImmediate(canvas->panelSetting.Get());
    canvas->ShowPanel(PanelKind::Setting);  // destroyed
    EXPECT_EQ(canvas->GetPanel(PanelKind::Setting), nullptr);
    // Count names no panel, and asking for it gives null.
    EXPECT_EQ(canvas->GetPanel(PanelKind::Count), nullptr);
}

TEST_F(CanvasFixture, AdsSplashStaysUpForItsWaitOfGameTimeThenHidesAndRunsTheCallback) {
    pw::GameObject* splash = Panel("AdsSplash");
    canvas->RegisterPanel(PanelKind::AdsSplash, splash);
    world.runtime().SetTimeScale(0.5f);  // the wait follows game time
    int calls = 0;
    // Starts true so that the final false can come only from the callback, which proves that the
    // overlay was hidden before the callback ran.
    bool shownWhenCalled = true;
    canvas->ShowAdsSplash([&] { ++calls, shownWhenCalled = splash->activeSelf(); }, 1);
    EXPECT_TRUE(splash->activeSelf());
    // At half speed 1.9 s of stepping is 0.95 s of game time, just short of the 1 s wait; the
    // further 0.2 s brings it to 1.05 s.
    world.StepSeconds(1.9);
    EXPECT_TRUE(splash->activeSelf());
    EXPECT_EQ(calls, 0);
    world.StepSeconds(0.2);
    EXPECT_FALSE(splash->activeSelf());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shownWhenCalled);
}

TEST_F(CanvasFixture, AdsSplashShowsTheOverlayFieldEvenWhenItWasNotRegistered) {
    pw::GameObject* splash = Panel("AdsSplash");
    // Only the named field is set, so the overlay has to be found without the registry. The null
    // callback also has to be accepted when the wait ends.
    canvas->objAdsSplash = splash->AddComponent<PanelAdsBlock>();
    canvas->ShowAdsSplash(nullptr, 1);
    EXPECT_TRUE(splash->activeSelf());
    world.StepSeconds(1.1);
    EXPECT_FALSE(splash->activeSelf());
}

// Whatever waits on the callback must still go on when there is no overlay to show, so the call is
// expected once the wait has passed.
TEST_F(CanvasFixture, AdsSplashWithoutOverlayStillRunsTheCallback) {
    int calls = 0;
    canvas->ShowAdsSplash([&] { ++calls; }, 1);
    world.StepSeconds(1.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(CanvasFixture, RatingPromptOpensOnceFromTheThresholdLevel) {
    pw::GameObject* rate = Panel("Rate");
    canvas->RegisterPanel(PanelKind::Rate, rate);
    struct Case {
        int levelIndex;
        bool shown;
    };
    // RateInLevel 2: level index 0 (level 1) is too low, index 1 (level 2) opens it, and never again.
    const Case cases[] = {{0, false}, {1, true}, {5, false}};
    for (const Case& c : cases) {
        // The panel is closed by hand before each case, so that an active panel can only be the
        // work of this ShowRate call.
        rate->SetActive(false);
        store.SetInt("Level", c.levelIndex);
        canvas->ShowRate();
        EXPECT_EQ(rate->activeSelf(), c.shown) << c.levelIndex;
    }
    // This stored mark is what keeps the third case closed although level index 5 is above the
    // threshold, so the order of the cases matters.
    EXPECT_EQ(store.GetInt("Rate"), 1);
}

TEST_F(CanvasFixture, RatingPromptFollowsTheRemoteThresholdAndTheLevelHook) {
    pw::GameObject* rate = Panel("Rate");
    canvas->panelRate = rate;
    RemoteValues::Current().RateInLevel = 10000;
    // The hook supplies the level index in place of the stored one. Index 9998 is level 9999, one
    // short of the threshold, and index 9999 is level 10000, which meets it.
    canvas->levelIndex = [] { return 9998; };
    canvas->ShowRate();
    EXPECT_FALSE(rate->activeSelf());
    // A refused prompt must leave no mark, or the prompt due at the next level would be
    // suppressed.
    EXPECT_FALSE(store.HasKey("Rate"));
    canvas->levelIndex = [] { return 9999; };
    canvas->ShowRate();
    EXPECT_TRUE(rate->activeSelf());
}

TEST_F(CanvasFixture, NetworkNoticeClosesOnlyOnceOnline) {
    pw::GameObject* notice = Panel("Network", true);
    canvas->RegisterPanel(PanelKind::Network, notice);
    services.device.reachability = pw::NetworkReachability::NotReachable;
    canvas->ClosePanelNetwork();
    EXPECT_TRUE(notice->activeSelf());
    // A carrier connection counts as online just as well; the notice does not insist on a local
    // network.
    services.device.reachability = pw::NetworkReachability::ReachableViaCarrierDataNetwork;
    canvas->ClosePanelNetwork();
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(CanvasFixture, NavigationShowsHomeAndHidesTheOthersAtCreation) {
    pw::GameObject* home = Panel("Home");
    pw::GameObject* setting = Panel("Setting", true);
    pw::GameObject* skin = Panel("Skin", true);
    // The panel fields are assigned between BeginBuild and EndBuild, so they are already set when
    // the component starts up and picks the home panel. The checks follow EndBuild without a step.
    world.runtime().BeginBuild();
    UINavigation* nav = world.Create("Nav")->AddComponent<UINavigation>();
    nav->HomePanel = home;
    nav->SettingPanel = setting;
    nav->SkinPanel = skin;
    world.runtime().EndBuild();
    EXPECT_TRUE(home->activeSelf());
    EXPECT_FALSE(setting->activeSelf());
    EXPECT_FALSE(skin->activeSelf());
    nav->SettingClick();
    nav->ShopSkinClick();
    EXPECT_FALSE(setting->activeSelf());
    EXPECT_FALSE(skin->activeSelf());
}

}  // namespace
