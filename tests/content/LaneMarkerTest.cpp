// The marker over the player's own bridge in a real match: shown at the start, gone after the
// first move, back when the player pushes against an island's edge for a second.
#include <gtest/gtest.h>

#include "content/EndOfMatch.h"
#include "content/Scenes.h"
#include "core/DataManager.h"
#include "course/Bridge.h"
#include "course/ConnectorManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UiBuilder.h"
#include "match/GameManager.h"
#include "racers/LaneMarker.h"
#include "racers/PlayerController.h"
#include "screens/CanvasManager.h"
#include "support/FakeServices.h"
#include "support/MainWithPanels.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

// The constructor loads the match but does not start it, so each test begins on the home screen
// and calls StartGame itself.
struct LaneMarkerFixture : pwtest::StoreFixture {
    LaneMarkerFixture() { pwtest::LoadMainWithPanels(world); }
    // Centres the stick while the world still exists: a destructor's body runs before its members
    // are destroyed, and stick() goes through the world's runtime.
    ~LaneMarkerFixture() override { stick().SetAnalogStick(0, 0); }

    pw::Joystick& stick() { return world.runtime().input().joystick(); }
    // Returns null when the scene has no marker, so the caller can assert on it.
    LaneMarker* Marker() {
        std::vector<LaneMarker*> found;
        world.runtime().FindObjectsOfType(found);
        return found.empty() ? nullptr : found.front();
    }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
};

TEST_F(LaneMarkerFixture, ShownAtTheStartOverThePlayersBridgeAndGoneAfterTheFirstMove) {
    GameManager* gm = GameManager::instance.Get();
    ASSERT_TRUE(gm && gm->isSetupDone);
    LaneMarker* marker = Marker();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->IsShown()) << "not on the home screen";
    gm->StartGame();
    world.Step(2);
    EXPECT_TRUE(marker->IsShown());
    EXPECT_TRUE(marker->objArrow->activeInHierarchy());
    Bridge* own = ConnectorManager::instance->GetConnector(0, 0);
    ASSERT_NE(own, nullptr);
    // Only x is compared: the marker must line up with the lane, while its height and distance
    // along the bridge are left free.
    EXPECT_NEAR(marker->transform()->position().x, own->transform()->position().x, 1e-3f);
    world.StepSeconds(1.0);
    EXPECT_TRUE(marker->IsShown()) << "waiting for the player stays shown";

    // From here the stick is held, not tapped; it keeps this value until it is set again.
    stick().SetAnalogStick(0, 1);
    world.Step(3);
    EXPECT_FALSE(marker->IsShown());
    EXPECT_FALSE(marker->objArrow->activeInHierarchy());
}

// The start line is the island's near edge: pushing back runs into it at once.
TEST_F(LaneMarkerFixture, PushingAgainstAnEdgeForASecondShowsTheBridgeAgain) {
    GameManager::instance->StartGame();
    world.Step(2);
    LaneMarker* marker = Marker();
    // This push is both the first move, which hides the marker, and the start of the time at the
    // edge.
    stick().SetAnalogStick(0, -1);
    world.Step(3);
    EXPECT_FALSE(marker->IsShown()) << "the first move hides it";
    // At 60 steps a second the push has now lasted 0.05 + 0.5 = 0.55 s, short of the one second.
    world.StepSeconds(0.5);
    EXPECT_FALSE(marker->IsShown()) << "half a second at the edge is not stuck yet";
    // Brings the push to about 2.05 s, well past the limit, so the exact moment of reappearing is
    // not tested.
    world.StepSeconds(1.5);
    EXPECT_TRUE(marker->IsShown());
    stick().SetAnalogStick(0, 1);
    world.Step(3);
    EXPECT_FALSE(marker->IsShown()) << "moving on hides it again";
}

}  // namespace
