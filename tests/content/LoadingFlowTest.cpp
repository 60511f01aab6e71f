// The app start as the loading scene builds it: the loading screen runs to the hand-over with
// the game's own managers, and the settings panel, rating prompt and no-network notice are
// registered, hidden, and survive the load of "Main".
#include <gtest/gtest.h>

#include "ads/ConnectionWatch.h"
#include "content/HowToPlayLauncher.h"
#include "content/Scenes.h"
#include "engine/services/Services.h"
#include "engine/ui/UiSystem.h"
#include "match/GameManager.h"
#include "screens/CanvasManager.h"
#include "screens/PanelLoading.h"
#include "screens/Rate.h"
#include "screens/SwitchScene.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

// Tests drive the start by stepping the world and draining the main-thread queue in turn, as a
// frame loop would. The fake device lets a test choose the network state before the scene loads.
struct LoadingScene : pwtest::StoreFixture {
    // Converts to whole steps at 60 a second, so 30 s is 1800 steps. Draining after each step lets
    // work posted to the main thread run in the frame it belongs to.
    void RunSeconds(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            world.Step();
            pw::Services::MainThread().Drain();
        }
    }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
};

TEST_F(LoadingScene, RunsToTheHandOverWithItsPanelsRegisteredAndHidden) {
    content::RegisterScenes(world.runtime());
    world.runtime().LoadScene("Loading");
    world.Step(2);
    CanvasManager* canvas = CanvasManager::instance.Get();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(PanelLoading::instance.Get(), nullptr);
    ASSERT_NE(SwitchScene::instance.Get(), nullptr);
    // Each panel must be registered and yet inactive; the streamed number tells which kind failed.
    for (PanelKind kind : {PanelKind::Setting, PanelKind::Rate, PanelKind::Network}) {
        ASSERT_NE(canvas->GetPanel(kind), nullptr) << int(kind);
        EXPECT_FALSE(canvas->GetPanel(kind)->activeSelf()) << int(kind);
    }
    // No app-open ad ever arrives here: the 10 s clock decides. The first-launch popups wait.
    for (int i = 0; i < 60 * 20 && !PanelLoading::instance->isLoadingDone; ++i) {
        // Stepped by hand instead of through RunSeconds so that the key is checked after every
        // frame, not just at the end.
        world.Step();
        pw::Services::MainThread().Drain();
        ASSERT_FALSE(store.HasKey(HowToPlayLauncher::kShownKey)) << "opened over the loading screen";
    }
    // The loop also ends after 1200 steps, or 20 s, twice the 10 s clock, so the flag has to be
    // checked here.
    EXPECT_TRUE(PanelLoading::instance->isLoadingDone);
    EXPECT_EQ(world.runtime().ActiveSceneName(), "Main");
    EXPECT_FALSE(PanelLoading::instance->gameObject()->activeSelf());
    // The canvas pointer was taken before "Main" loaded; using it again shows that the canvas and
    // its panels survived the load.
    EXPECT_NE(canvas->GetPanel(PanelKind::Setting), nullptr);
    EXPECT_TRUE(store.HasKey("FirstLoading"));
    // The how-to-play popup follows, once a rating prompt opening with the level has gone.
    world.Step(60);
    // The prompt may or may not have opened with this level, so it is dismissed only when active;
    // while it shows, the how-to-play popup waits.
    if (pw::GameObject* rate = canvas->GetPanel(PanelKind::Rate); rate->activeSelf())
        rate->GetComponent<Rate>()->BtnCancel();
    // Allows up to two seconds for the popup and stops as soon as its key is stored.
    for (int i = 0; i < 120 && !store.HasKey(HowToPlayLauncher::kShownKey); ++i) world.Step();
    EXPECT_TRUE(store.HasKey(HowToPlayLauncher::kShownKey));
}

TEST_F(LoadingScene, OfflineAtStartShowsOneNoticeWithAWorkingButtonAndGoesOnWhenTheNetworkIsBack) {
    // Set before the scene loads, so that the start itself is offline.
    services.device.reachability = pw::NetworkReachability::NotReachable;
    content::RegisterScenes(world.runtime());
    world.runtime().LoadScene("Loading");
    // Three times the 10 s clock, so a hand-over that ignored the network would already have
    // happened.
    RunSeconds(30);
    CanvasManager* canvas = CanvasManager::instance.Get();
    ASSERT_NE(canvas, nullptr);
    pw::GameObject* notice = canvas->GetPanel(PanelKind::Network);
    // ConnectionWatch has a panel of its own besides the canvas's network panel, and both could
    // react to the same outage.
    ConnectionWatch* check = world.runtime().FindObjectOfType<ConnectionWatch>();
    ASSERT_TRUE(notice && check && check->objPanel);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_FALSE(check->objPanel->activeSelf()) << "one notice, not a second one stacked over it";

    pw::UiSystem& ui = *pw::UiSystem::Current();
    // Submit acts on the focused control, so the focus is checked first; otherwise the press could
    // go nowhere and the test would still pass.
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(ui.focused()->gameObject()->name, "BtnOk");
    ui.Submit();
    RunSeconds(1);
    EXPECT_TRUE(notice->activeSelf()) << "still offline: the notice stays";
    EXPECT_FALSE(PanelLoading::instance->isLoadingDone);

    services.device.reachability = pw::NetworkReachability::ReachableViaLocalAreaNetwork;
    // RunSeconds(1.0 / 60) is exactly one step, which lets the flag be read each frame. Nothing is
    // pressed here: the return of the network alone must move the game on.
    for (int i = 0; i < 60 * 20 && !PanelLoading::instance->isLoadingDone; ++i) RunSeconds(1.0 / 60);
    EXPECT_TRUE(PanelLoading::instance->isLoadingDone) << "the game goes on by itself";
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_FALSE(check->objPanel->activeSelf());
}

TEST_F(LoadingScene, AStartAtAChosenLevelSkipsTheLoadingScreenAndKeepsItsMatch) {
    content::SceneOptions options;
    options.startLevel = 2;
    content::RegisterScenes(world.runtime(), options);
    world.runtime().LoadScene("Loading");
    world.Step(5);
    ASSERT_EQ(world.runtime().ActiveSceneName(), "Main");
    // A Ref turns false once its object is destroyed, so it reveals a reload even though a new
    // match would fill GameManager::instance again.
    pw::Ref<GameManager> match = GameManager::instance;
    ASSERT_TRUE(match);
    // Twenty seconds outlasts the loading screen's 10 s clock, after which a late hand-over would
    // have replaced the match.
    for (int i = 0; i < 60 * 20; ++i) {
        world.Step();
        pw::Services::MainThread().Drain();
    }
    EXPECT_FALSE(PanelLoading::instance->gameObject()->activeSelf());
    EXPECT_TRUE(match);  // the loading screen did not reload "Main" under it
    EXPECT_EQ(GameManager::instance, match);
}

}  // namespace
