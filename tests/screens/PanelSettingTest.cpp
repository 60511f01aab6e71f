// The settings panel as the game builds it: each switch shows the sound controller's state on
// every show, and its row flips and stores that state, by pointer, keyboard or gamepad alike.
#include <gtest/gtest.h>

#include "audio/SoundController.h"
#include "content/SettingsPanels.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "screens/CanvasManager.h"
#include "screens/PanelSetting.h"
#include "screens/ToggleSwitchView.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

// Builds the settings panel with sound and vibration stored as off, then works its rows by direct
// presses, simulated pointer and focus navigation. A flip travels from the row's button to the
// sound controller or a comfort option, into the preference store and back to the sprite of the
// switch, and the tests read it at these points. Opening goes through the canvas, followed by one
// frame.
struct SettingFixture : pwtest::StoreFixture {
    SettingFixture() {
        pw::Screen::SetSize(1080, 1920);
        // Stored before the sound controller is created, so it finds both switches off and the
        // first flip in a test turns one on.
        store.SetInt("SOUND", 0);
        store.SetInt("VIBRATION", 0);
        sound = world.Create("Sound")->AddComponent<SoundController>();
        pw::Canvas* ui = pw::UiBuilder::CreateCanvas("Canvas");
        canvas = ui->gameObject()->AddComponent<CanvasManager>();
        panel = content::BuildSettingPanel(*canvas);
        world.Step(2);
    }
    void Open() {
        canvas->ShowPanel(PanelKind::Setting);
        world.Step();
    }
    // True needs both the on sprite and the switch view's own on state, so a switch whose two
    // parts disagree reads as off. A sprite that is neither of the two fails the expectation by
    // itself.
    static bool ShowsOn(const pw::Ref<pw::Image>& image, const pw::Sprite& on, const pw::Sprite& off) {
        EXPECT_TRUE(image->sprite == on || image->sprite == off);
        return image->sprite == on && image->GetComponent<ToggleSwitchView>()->shownOn();
    }
    bool SoundShown() const { return ShowsOn(panel->imgSound, panel->SoundON, panel->SoundOff); }
    bool VibraShown() const { return ShowsOn(panel->imgVibration, panel->VibraON, panel->VibraOff); }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
    SoundController* sound = nullptr;
    CanvasManager* canvas = nullptr;
    PanelSetting* panel = nullptr;
};

TEST_F(SettingFixture, ShowsTheStoredStatesAndEachRowFlipsAndStoresItsSwitch) {
    Open();
    EXPECT_FALSE(SoundShown());
    EXPECT_FALSE(VibraShown());
    // With equal sprites the comparison in ShowsOn would hold in either state and prove nothing.
    EXPECT_NE(panel->SoundON, panel->SoundOff);

    struct Row {
        const char* name;
        const char* key;
        std::function<bool()> shown;
        // A reference to the controller's live flag: after the press it gives the new value, while
        // the copy in before keeps the old one.
        bool& state;
    };
    Row rows[] = {{"BtnSound", "SOUND", [&] { return SoundShown(); }, sound->OnSound},
                  {"BtnVibra", "VIBRATION", [&] { return VibraShown(); }, sound->OnVibration}};
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        const bool before = row.state;
        world.runtime().Find(row.name)->GetComponent<pw::Button>()->Press();
        EXPECT_EQ(row.state, !before);
        // The default of -1 is neither stored value, so a key that was never written fails here.
        EXPECT_EQ(store.GetInt(row.key, -1), before ? 0 : 1);
        EXPECT_EQ(row.shown(), !before);
    }
    EXPECT_EQ(services.device.haptics, 1);  // vibration switched on: one pulse to feel it
}

// The comfort options start off; each row flips its option, stores it under its own key and
// shows it, and the colour-blind row puts the look on the world at once.
TEST_F(SettingFixture, TheComfortRowsFlipAndStoreTheirOptions) {
    std::vector<bool> applied;
    panel->onColorBlind = [&](bool on) { applied.push_back(on); };
    Open();
    // The comfort switches are drawn with the sound row's pair of sprites.
    auto shown = [&](const pw::Ref<pw::Image>& img) { return ShowsOn(img, panel->SoundON, panel->SoundOff); };
    EXPECT_FALSE(shown(panel->imgColorBlind));
    EXPECT_FALSE(shown(panel->imgCalmMotion));
    struct Row {
        const char* name;
        const char* key;
        pw::Ref<pw::Image> image;
    };
    for (const Row& row : {Row{"BtnColorBlind", "COLOR_BLIND", panel->imgColorBlind},
                           Row{"BtnCalmMotion", "CALM_MOTION", panel->imgCalmMotion}}) {
        SCOPED_TRACE(row.name);
        pw::Button* button = world.runtime().Find(row.name)->GetComponent<pw::Button>();
        button->Press();
        EXPECT_EQ(store.GetInt(row.key, -1), 1);
        EXPECT_TRUE(shown(row.image));
        // The second press proves a real flip: a row that could just switch on would pass the
        // first half.
        button->Press();
        EXPECT_EQ(store.GetInt(row.key, -1), 0);
        EXPECT_FALSE(shown(row.image));
    }
    // One call for each of the two presses on the colour-blind row; opening the panel and pressing
    // the calm-motion row add none.
    EXPECT_EQ(applied, (std::vector<bool>{true, false}));
}

TEST_F(SettingFixture, RedrawsOnEveryShowAfterTheStateChangedElsewhere) {
    Open();
    canvas->HidePanel(PanelKind::Setting);
    // Flipped from off to on while the panel is hidden, so the next show has to read the state
    // afresh.
    sound->ChangeSound();
    Open();
    EXPECT_TRUE(SoundShown());
}

TEST_F(SettingFixture, MouseClicksOnARowOrItsSwitchFlipItAndCloseCloses) {
    Open();
    auto click = [&](const char* name) {
        pw::Vec2 at = pw::RectTransform::Of(world.runtime().Find(name))->screenRect().center();
        // Press and release each get their own frame, at the centre of the object's rectangle on
        // screen.
        world.runtime().input().PointerDown(at.x, at.y);
        world.Step();
        world.runtime().input().PointerUp(at.x, at.y);
        world.Step();
    };
    click("BtnVibra");
    EXPECT_TRUE(sound->OnVibration);
    click("Switch");  // the first switch, on the sound row: the row takes the press
    EXPECT_TRUE(sound->OnSound);
    click("BtnClose");
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(SettingFixture, KeyboardAloneReachesEverySwitchInLayoutOrderAndBackCloses) {
    Open();
    pw::UiSystem& ui = *pw::UiSystem::Current();
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(ui.focused()->gameObject()->name, "BtnSound");  // focus comes with the panel
    ui.Submit();
    EXPECT_TRUE(sound->OnSound);
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        ui.Navigate(pw::NavDirection::Down);
        order.push_back(ui.focused()->gameObject()->name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"BtnVibra", "BtnColorBlind", "BtnCalmMotion", "BtnClose"}));
    // From BtnClose, three steps up pass BtnCalmMotion and BtnColorBlind and end on BtnVibra.
    for (int i = 0; i < 3; ++i) ui.Navigate(pw::NavDirection::Up);
    ui.Submit();
    EXPECT_TRUE(sound->OnVibration);
    ui.Cancel();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
