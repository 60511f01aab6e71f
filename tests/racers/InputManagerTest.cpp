// The gesture layer: taps and drags from the pointer, the popup flag ending gestures, the
// single instance across scenes, and the scene handler pressing the element under the finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Element.h"
#include "engine/Settings.h"
#include "engine/input/Input.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "racers/HandleInput.h"
#include "racers/InputManager.h"
#include "support/TestWorld.h"

namespace {

// Turns the manager's five events into lines of text in seen, so a test can compare the whole
// order of a gesture at once.
struct GestureFixture : ::testing::Test {
    GestureFixture() {
        world.runtime().BeginBuild();
        manager = world.Create("InputManager")->AddComponent<InputManager>();
        manager->dragThreshold = 0;
        // The callback reads the fixture's popup flag on each call, so a test opens or closes a
        // popup by setting one bool.
        manager->isShowPopup = [this] { return popup; };
        world.runtime().EndBuild();
        manager->OnTouch.Subscribe([this](pw::Vec3 p) { Note("touch", p); });
        manager->OnTap.Subscribe([this](pw::Vec3 p) { Note("tap", p); });
        manager->OnStartDrag.Subscribe([this] { seen.push_back("start"); });
        manager->OnDragging.Subscribe([this](pw::Vec3 p) { Note("drag", p); });
        manager->OnFinishDrag.Subscribe([this](pw::Vec3 p) { Note("finish", p); });
        world.Step();
    }
    // instance is static and would keep pointing at a manager that goes away with the world.
    ~GestureFixture() override { InputManager::instance = nullptr; }
    // Keeps x alone, cut to a whole number: a drag at (11, 10) is logged as "drag@11".
    void Note(const char* what, pw::Vec3 p) { seen.push_back(std::string(what) + "@" + std::to_string(int(p.x))); }
    pw::Input& in() { return *pw::Input::Current(); }

    pwtest::TestWorld world;
    InputManager* manager = nullptr;
    bool popup = false;
    std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

TEST_F(GestureFixture, ThresholdZeroDragsOnAnyMoveAndTapsWithoutOne) {
    in().PointerDown(10, 10);
    world.Step();
    in().PointerUp(10, 10);
    world.Step();
    EXPECT_EQ(seen, (Seen{"touch@10", "tap@10"}));
    EXPECT_EQ(manager->inputState, InputManager::InputState::FREE);

    seen.clear();
    in().PointerDown(10, 10);
    world.Step();
    in().PointerMove(11, 10);
    world.Step();  // leaves the (empty) threshold circle
    world.Step();
    in().PointerUp(12, 10);
    world.Step();
    // Two frames pass with the finger at 11 but drag@11 comes once. The move to 12 arrives
    // together with the release and is still reported as a drag before the finish.
    EXPECT_EQ(seen, (Seen{"touch@10", "start", "drag@11", "drag@12", "finish@12"}));
}

// A quick press must not vanish between two frames: down and up both come before the single step,
// and the touch is still reported first.
TEST_F(GestureFixture, PressAndReleaseInOneFrameTouchesThenTaps) {
    in().PointerDown(5, 5);
    in().PointerUp(5, 5);
    world.Step();
    EXPECT_EQ(seen, (Seen{"touch@5", "tap@5"}));
}

TEST_F(GestureFixture, PopupFlagEndsADragOnceAndEveryNewPressOnTheNextFrame) {
    in().PointerDown(10, 10);
    world.Step();
    in().PointerMove(30, 10);
    world.Step(2);
    ASSERT_EQ(manager->inputState, InputManager::InputState::DRAG);
    seen.clear();
    popup = true;
    // Three frames with the popup up give one finish, at the last drag position. Ending the
    // gesture returns the state to FREE, so the later frames have nothing left to end.
    world.Step(3);
    EXPECT_EQ(seen, (Seen{"finish@30"}));
    EXPECT_EQ(manager->inputState, InputManager::InputState::FREE);

    in().PointerUp(30, 10);
    world.Step();
    seen.clear();
    in().PointerDown(40, 40);
    world.Step();
    // The finger is still down here. The popup ends the new press on its second frame, and as the
    // finger has not moved it ends as a tap.
    world.Step();
    EXPECT_EQ(seen, (Seen{"touch@40", "tap@40"}));
}

TEST_F(GestureFixture, ASecondManagerRemovesItselfAndTheFirstKeepsWorking) {
    pw::Ref<pw::GameObject> later = world.Create("InputManager (later scene)");
    later->AddComponent<InputManager>();
    world.Step();
    EXPECT_FALSE(later) << "the duplicate is gone";
    EXPECT_EQ(InputManager::instance.Get(), manager);
    in().PointerDown(7, 7);
    world.Step();
    EXPECT_EQ(seen, (Seen{"touch@7"}));
}

// A pressable element in front of the main camera, and the scene's handler.
struct PressCounter : Element {
    int presses = 0;
    void callback() override { ++presses; }
};

struct ElementFixture : GestureFixture {
    ElementFixture() {
        world.runtime().tagsAndLayers().DefineTag(HandleInput::kElementTag);
        world.runtime().tagsAndLayers().DefineLayer(10, HandleInput::kElementLayer);
        pw::GameObject* cam = world.Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<pw::Camera>();
        pw::GameObject* go = world.Create("Snowman");
        go->transform()->SetPosition({0, 0, 10});
        go->SetLayer(HandleInput::kElementLayer);
        go->SetTag(HandleInput::kElementTag);
        go->AddComponent<pw::SphereCollider>(1.0f);
        element = go->AddComponent<PressCounter>();
        handler = world.Create("HandleInput")->AddComponent<HandleInput>();
        world.Step(2);
    }
    // The snowman lies on the camera's axis, so the screen centre hits it. Down and up share a
    // frame, giving a touch and a tap, yet the count rises by one.
    void TapCentre() {
        float x = float(in().screenWidth()) / 2, y = float(in().screenHeight()) / 2;
        in().PointerDown(x, y);
        in().PointerUp(x, y);
        world.Step();
    }
    PressCounter* element = nullptr;
    HandleInput* handler = nullptr;
};

TEST_F(ElementFixture, TouchPressesTheElementUnderTheFingerOnlyWithLayerTagAndActiveHandler) {
    ASSERT_TRUE(handler->isActive);
    TapCentre();
    EXPECT_EQ(element->presses, 1);

    // Each gate is closed alone while the others stay open: first the handler, then the tag, then,
    // with the tag put back, the layer.
    handler->Deactivate();
    TapCentre();
    EXPECT_EQ(element->presses, 1);
    handler->Active();

    element->gameObject()->SetTag("Untagged");
    TapCentre();
    EXPECT_EQ(element->presses, 1);
    element->gameObject()->SetTag(HandleInput::kElementTag);
    element->gameObject()->SetLayer("Default");
    world.Step();
    TapCentre();
    EXPECT_EQ(element->presses, 1);
}

TEST_F(ElementFixture, HandlerLeavesTheEventsWhenDestroyed) {
    size_t before = manager->OnTouch.size();
    world.runtime().DestroyNow(handler->gameObject());
    EXPECT_EQ(manager->OnTouch.size(), before - 1);
    // What remains on OnTap is the fixture's own listener, so nothing of the handler is left
    // there.
    EXPECT_EQ(manager->OnTap.size(), 1u);
}

// A threshold too large for a float is held in range before it becomes one.
TEST(InputManagerSettingsTest, AHugeDragThresholdIsHeldInRange) {
    pw::Settings settings;
    pw::Settings* previous = pw::Settings::Current();
    pw::Settings::SetCurrent(&settings);
    settings.Set("input.drag_threshold_px", 1e300);
    const float threshold = InputManager::ThresholdFromSettings();
    // The old settings are put back before the check because settings is a local object and must
    // not stay current after the test.
    pw::Settings::SetCurrent(previous);
    EXPECT_EQ(threshold, 10000.0f);
}

}  // namespace
