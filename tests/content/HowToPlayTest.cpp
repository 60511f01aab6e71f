// The app's use of the two layers: the "how to play" popup opening once per install behind the
// rating prompt, and the snowman of the winter view cheering when tapped.
#include <gtest/gtest.h>

#include "content/HowToPlayLauncher.h"
#include "content/HowToPlayPopup.h"
#include "content/Scenes.h"
#include "content/Snowman.h"
#include "content/TouchAndPopups.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/CanvasGroup.h"
#include "racers/InputManager.h"
#include "screens/PopupManager.h"
#include "support/TestWorld.h"

namespace {

// Drives the how-to-play popup and the snowman's tap through the popup layer. HowToPlayLauncher
// asks two callbacks whether the screen is ready and the rating prompt is up, opens the popup when
// both allow it, and keeps kShownKey in the store so that it opens once. An open popup also sets
// PopupManager's hasPopupShowing, which InputManager asks about in the snowman test. The store is
// made the current instance before anything uses it and is taken out again before it is destroyed.
struct HowToPlayFixture : ::testing::Test {
    HowToPlayFixture() {
        pw::PreferenceStore::SetInstance(&store);
        content::RegisterPopupLayer(world.runtime());
    }
    ~HowToPlayFixture() override { pw::PreferenceStore::SetInstance(nullptr); }
    // Both callbacks are assigned before EndBuild, so the launcher has them when the build is
    // completed. They read the fixture's flags at every call, so a test can change the answers
    // while the launcher waits.
    HowToPlayLauncher* Launch() {
        world.runtime().BeginBuild();
        auto* launcher = world.Create("HowToPlayLauncher")->AddComponent<HowToPlayLauncher>();
        launcher->screenReady = [this] { return screenUp; };
        launcher->ratePromptShowing = [this] { return rateUp; };
        world.runtime().EndBuild();
        return launcher;
    }
    // The instance is tested first because it is null before the first opening and again after the
    // popup has closed.
    static bool Open() { return HowToPlayPopup::_instance && HowToPlayPopup::_instance->IsShowed(); }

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
    // Waiting behind the prompt must not store the key, or a start that ends here would use up the
    // only showing.
    EXPECT_EQ(store.GetInt(HowToPlayLauncher::kShownKey), 0);

    pw::Time::SetTimeScale(0);  // a paused game: the card still animates in real time
    rateUp = false;
    world.Step(2);
    ASSERT_TRUE(Open());
    auto* group = HowToPlayPopup::_instance->GetComponent<pw::CanvasGroup>();
    EXPECT_LT(group->alpha, 1.0f);
    // The show time in frames at 60 a second, with two more because the conversion to int drops
    // any fraction.
    world.Step(int(HowToPlayPopup::kShowSeconds * 60) + 2);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(HowToPlayPopup::_instance->transform()->localScale().x, 1.0f);
    EXPECT_EQ(store.GetInt(HowToPlayLauncher::kShownKey), 1);
    EXPECT_TRUE(PopupSystem::PopupManager::Preload()->hasPopupShowing);

    HowToPlayPopup::_instance->OnCloseClick();
    // Half a second for the popup to close; after that its instance is gone and the popup flag is
    // down.
    world.Step(30);
    EXPECT_FALSE(HowToPlayPopup::_instance);
    EXPECT_FALSE(PopupSystem::PopupManager::Preload()->hasPopupShowing);
}

TEST_F(HowToPlayFixture, NotShownAgainOnALaterStart) {
    // Stored before the launch, with the screen ready and no prompt, so the key alone keeps the
    // popup away.
    store.SetInt(HowToPlayLauncher::kShownKey, 1);
    screenUp = true;
    Launch();
    world.Step(60);
    EXPECT_FALSE(Open());
}

TEST(WinterView, TappingTheSnowmanMakesItCheerButNotThroughAnOpenPopup) {
    pwtest::TestWorld world;
    pw::PreferenceStore store;
    pw::PreferenceStore::SetInstance(&store);
    content::RegisterPopupLayer(world.runtime());
    auto* input = world.Create("InputManager")->AddComponent<InputManager>();
    // Joins the two layers: InputManager learns of an open popup only through this callback, which
    // also copes with a missing PopupManager.
    input->isShowPopup = [] {
        return PopupSystem::PopupManager::Preload() && PopupSystem::PopupManager::Preload()->hasPopupShowing;
    };
    content::RegisterScenes(world.runtime());
    world.runtime().LoadScene("Loading");  // the winter view with the snowman
    world.Step(3);
    auto* snowman = world.runtime().FindObjectOfType<Snowman>();
    ASSERT_NE(snowman, nullptr);
    pw::Input& in = *pw::Input::Current();
    // A point 1.75 above the snowman's origin in its own space, projected to the screen so that
    // the tap lands on its body wherever the camera stands.
    pw::Vec3 chest = snowman->transform()->TransformPoint({0, 1.75f, 0});
    pw::Vec3 screen = pw::Camera::main()->WorldToScreenPoint(chest, in.screenWidth(), in.screenHeight());
    auto tap = [&] {
        // Press and release at the same point with no frame between them make a tap, not a drag.
        in.PointerDown(screen.x, screen.y);
        in.PointerUp(screen.x, screen.y);
        world.Step(2);
    };
    tap();
    EXPECT_EQ(snowman->cheers, 1);

    HowToPlayPopup::Instance()->Show();
    world.Step();
    tap();
    EXPECT_EQ(snowman->cheers, 1);  // the popup's backdrop is over it
    // Both statics outlast this test while the objects they were given do not, so they are cleared
    // for the tests that follow.
    InputManager::ins = nullptr;
    pw::PreferenceStore::SetInstance(nullptr);
}

}  // namespace
