// The no-network notice as the game builds it: it takes the focus when shown, and its OK button
// and the back key close it only once the device is online.
#include <gtest/gtest.h>

#include "content/SettingsPanels.h"
#include "engine/input/Screen.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "screens/CanvasManager.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace {

TEST(NetworkNotice, OkAndBackCloseItOnlyWhileOnline) {
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    pw::Screen::SetSize(1080, 1920);
    auto* canvas = pw::UiBuilder::CreateCanvas("Canvas")->gameObject()->AddComponent<CanvasManager>();
    pw::GameObject* notice = content::BuildNetworkNotice(*canvas);
    EXPECT_EQ(canvas->panelNetwork.Get(), notice);
    services.device.reachability = pw::NetworkReachability::NotReachable;
    canvas->ShowPanel(PanelKind::Network);
    world.Step();

    pw::UiSystem& ui = *pw::UiSystem::Current();
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(ui.focused()->gameObject()->name, "BtnOk");
    ui.Submit();
    ui.Cancel();
    EXPECT_TRUE(notice->activeSelf());

    services.device.reachability = pw::NetworkReachability::ReachableViaCarrierDataNetwork;
    ui.Submit();
    EXPECT_FALSE(notice->activeSelf());
    canvas->ShowPanel(PanelKind::Network);
    world.Step();
    ui.Cancel();
    EXPECT_FALSE(notice->activeSelf());
}

}  // namespace
