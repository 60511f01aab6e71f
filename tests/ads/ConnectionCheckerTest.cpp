// The connectivity watch: once the remote settings are done and allow it, the no-connection
// panel follows the device's reachability within about a second; otherwise it is left alone.
#include <gtest/gtest.h>

#include "ads/AdsStartup.h"
#include "ads/ConnectionWatch.h"
#include "ads/NetworkFetching.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteValues.h"
#include "engine/store/PreferenceStore.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

// The analytics manager is created but never set up, so `isRemoteDone` stays false until a test
// sets it and thereby decides when the watch may begin.
struct WatchFixture : pwtest::StoreFixture {
    WatchFixture() {
        pw::GameObject* go = world.Create("Managers");
        go->AddComponent<AdsStartup>();  // its own start-up waits for managers that never come
        firebase = go->AddComponent<AnalyticsManager>();
        check = ConnectionWatch::Create(100);
    }
    bool PanelShown() const { return check->objPanel->activeSelf(); }
    void Offline(bool offline) {
        services.device.reachability =
            offline ? pw::NetworkReachability::NotReachable : pw::NetworkReachability::ReachableViaCarrierDataNetwork;
    }

    // Declared before the world so that it is built first and destroyed last; objects in the world
    // can still reach the services while they are torn down.
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    AnalyticsManager* firebase = nullptr;
    ConnectionWatch* check = nullptr;
};

TEST_F(WatchFixture, PanelFollowsReachabilityWithinASecond) {
    firebase->isRemoteDone = true;
    world.StepSeconds(0.5);
    EXPECT_FALSE(PanelShown());

    Offline(true);
    // The watch looks about once a second, so 1.1 s is enough for one look after the change.
    world.StepSeconds(1.1);
    EXPECT_TRUE(PanelShown());
    world.StepSeconds(3);
    EXPECT_TRUE(PanelShown());

    Offline(false);
    world.StepSeconds(1.1);
    EXPECT_FALSE(PanelShown());
}

TEST_F(WatchFixture, RemoteSwitchOffLeavesThePanelAloneForGood) {
    RemoteValues::Current().isCheckInternet = false;
    firebase->isRemoteDone = true;
    world.StepSeconds(0.5);
    // The device is online, so a running watch would hide this panel within a second. That it
    // stays visible shows no watch is running.
    check->objPanel->SetActive(true);
    RemoteValues::Current().isCheckInternet = true;  // read once: a later change starts nothing
    world.StepSeconds(3);
    EXPECT_TRUE(PanelShown());
}

TEST_F(WatchFixture, NoWatchUntilTheRemoteSettingsAreDone) {
    // Being offline for 5 s has no effect before the settings are done. The watch then sees the
    // state as it is, without needing a change.
    Offline(true);
    world.StepSeconds(5);
    EXPECT_FALSE(PanelShown());
    firebase->isRemoteDone = true;
    world.StepSeconds(1.1);
    EXPECT_TRUE(PanelShown());
}

TEST(NetworkFetchingQuery, AnswersAtOnceFromTheDevice) {
    pwtest::FakeServices services;
    int answers = 0;
    bool reachable = false;
    // The callback runs before the call returns; the locals it captures by reference are checked
    // on the very next line.
    NetworkFetching::ConnectionWatchConnection([&](bool r) { ++answers, reachable = r; });
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(reachable);
    services.device.reachability = pw::NetworkReachability::NotReachable;
    NetworkFetching::ConnectionWatchConnection([&](bool r) { ++answers, reachable = r; });
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(reachable);
}

}  // namespace
