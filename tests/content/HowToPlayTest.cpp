// The app's use of the two layers: the "how to play" popup opening once per install behind the
// rating prompt, and the snowman of the winter view cheering when tapped.
#include <gtest/gtest.h>

#include "content/HowToPlayLauncher.h"
#include "content/HowToPlayPopup.h"
#include "content/Scenes.h"
#include "content/Snowman.h"
#include "content/TouchAndPopups.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "racers/InputManager.h"
#include "screens/PopupManager.h"
#include "support/TestWorld.h"

namespace {

// Stands in for the app with two flags: tests flip screenUp and rateUp, and the launcher sees the
// change through its callbacks. The store is declared before the world, so it outlives the world's
// objects.
struct HowToPlayFixture : ::testing::Test {
    HowToPlayFixture() {
        pw::PreferenceStore::SetCurrent(&store);
        content::RegisterPopupLayer(world.runtime());
    }
    // Runs before the members are destroyed, so the global pointer never refers to a dead store.
    ~HowToPlayFixture() override { pw::PreferenceStore::SetCurrent(nullptr); }
    HowToPlayLauncher* Launch() {
        world.runtime().BeginBuild();
        auto* launcher = world.Create("HowToPlayLauncher")->AddComponent<HowToPlayLauncher>();
        // Both callbacks read the fixture's flags at each call and are assigned before EndBuild
        // closes the build.
        launcher->screenReady = [this] { return screenUp; };
        launcher->ratePromptShowing = [this] { return rateUp; };
        world.runtime().EndBuild();
        return launcher;
    }
    // The instance is tested first because there is none before the popup is made or after it has
    // closed.
    static bool Open() { return HowToPlayPopup::instance && HowToPlayPopup::instance->IsShowed(); }

    pw::PreferenceStore store;
    pwtest::TestWorld world;
    bool screenUp = false, rateUp = false;
};

TEST_F(HowToPlayFixture, OpensOnceTheScreenIsUpAndTheRatingPromptHasGone) {
    Launch();
    world.Step(60);
    EXPECT_FALSE(Open());
    screenUp = true;
    rateUp = true;
    world.Step(60);
    EXPECT_FALSE(Open());
    // Waiting must not use up the single showing: the key is still unset while the prompt is up.
    EXPECT_EQ(store.GetInt(HowToPlayLauncher::kShownKey), 0);

    pw::Time::SetTimeScale(0);  // a paused game: the card still animates in real time
    rateUp = false;
    // Two steps are enough to open the card but leave its fade unfinished, as the alpha check
    // below needs.
    world.Step(2);
    ASSERT_TRUE(Open());
    auto* group = HowToPlayPopup::instance->GetComponent<pw::CanvasGroup>();
    EXPECT_LT(group->alpha, 1.0f);
    // The show time in frames at 60 steps a second, plus two spare ones because the cast drops a
    // part frame.
    world.Step(int(HowToPlayPopup::kShowSeconds * 60) + 2);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(HowToPlayPopup::instance->transform()->localScale().x, 1.0f);
    EXPECT_EQ(store.GetInt(HowToPlayLauncher::kShownKey), 1);
    EXPECT_TRUE(PopupSystem::PopupManager::instance.Get()->hasPopupShowing);

    HowToPlayPopup::instance->OnCloseClick();
    world.Step(30);
    EXPECT_FALSE(HowToPlayPopup::instance);
    EXPECT_FALSE(PopupSystem::PopupManager::instance.Get()->hasPopupShowing);
}

TEST_F(HowToPlayFixture, NotShownAgainOnALaterStart) {
    // With the screen up and no rating prompt, the stored key is the one thing left to hold the
    // popup back.
    store.SetInt(HowToPlayLauncher::kShownKey, 1);
    screenUp = true;
    Launch();
    world.Step(60);
    EXPECT_FALSE(Open());
}

TEST(WinterView, TappingTheSnowmanMakesItCheerButNotThroughAnOpenPopup) {
    pwtest::TestWorld world;
    pw::PreferenceStore store;
    pw::PreferenceStore::SetCurrent(&store);
    content::RegisterPopupLayer(world.runtime());
    auto* input = world.Create("InputManager")->AddComponent<InputManager>();
    // A missing popup manager counts as no popup, so taps pass.
    input->isShowPopup = [] {
        return PopupSystem::PopupManager::instance.Get() && PopupSystem::PopupManager::instance.Get()->hasPopupShowing;
    };
    content::RegisterScenes(world.runtime());
    world.runtime().LoadScene("Main");
    world.Step(3);
    auto* snowman = world.runtime().FindObjectOfType<Snowman>();
    ASSERT_NE(snowman, nullptr);
    pw::Input& in = *pw::Input::Current();
    pw::Vec3 chest = snowman->transform()->TransformPoint({0, 1.75f, 0});
    // Projected with the screen size of the same Input that receives the tap, so the point and the
    // pointer share coordinates.
    pw::Vec3 screen = pw::Camera::main()->WorldToScreenPoint(chest, in.screenWidth(), in.screenHeight());
    // Press and release land on one point before the world steps, which makes a tap and not a
    // drag.
    auto tap = [&] {
        in.PointerDown(screen.x, screen.y);
        in.PointerUp(screen.x, screen.y);
        world.Step(2);
    };
    tap();
    EXPECT_EQ(snowman->cheers, 1);

    HowToPlayPopup::GetOrCreate()->Show();
    world.Step();
    tap();
    // The count stays at 1 although the tap is the same, so only the open popup can make the
    // difference.
    EXPECT_EQ(snowman->cheers, 1);  // the popup's backdrop is over it
    // These statics outlive the test, while the world and store are locals; both pointers are
    // cleared before those go.
    InputManager::instance = nullptr;
    pw::PreferenceStore::SetCurrent(nullptr);
}

}  // namespace
