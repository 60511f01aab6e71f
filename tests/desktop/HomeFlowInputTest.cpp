// The screens around a match driven from the keyboard alone and from a gamepad alone, through
// the desktop's own input handler: home → settings → back → shop → back → start.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "analytics/FirebaseManager.h"
#include "content/HomePanels.h"
#include "content/Scenes.h"
#include "content/SettingsPanels.h"
#include "content/SkinModels.h"
#include "core/DataManager.h"
#include "desktop/DesktopInput.h"
#include "match/GameManager.h"
#include "platform/input/Screen.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "screens/CanvasManager.h"
#include "screens/ItemShop.h"
#include "screens/PanelSetting.h"
#include "screens/PanelShop.h"
#include "screens/Panel_Home.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

// Plays one walk through the menus twice, once with key events and once with gamepad events. The
// test speaks in abstract presses; the suite parameter is a function that turns a press into an
// SDL event, which Do hands to the input handler before stepping the world one frame. The fixture
// builds the managers, canvas and panels in code, loads the main scene and shows the home panel,
// so the test starts with a focused control. Checks then go by the focused object's name and by
// which panels are active.
enum class Press { Up, Down, Left, Right, Submit, Back };

SDL_Event Key(SDL_Keycode key) {
    // Zeroed first, so the fields not set below, such as modifiers and repeat, read as none.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event PadButton(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = Uint8(button);
    e.cbutton.state = SDL_PRESSED;
    return e;
}

SDL_Event Keyboard(Press p) {
    switch (p) {
        case Press::Up: return Key(SDLK_UP);
        case Press::Down: return Key(SDLK_DOWN);
        case Press::Left: return Key(SDLK_LEFT);
        case Press::Right: return Key(SDLK_RIGHT);
        case Press::Submit: return Key(SDLK_RETURN);
        case Press::Back: return Key(SDLK_ESCAPE);
    }
    // Reached only for a value outside the enum; the zeroed event has no key or button type.
    return {};
}

SDL_Event Gamepad(Press p) {
    switch (p) {
        case Press::Up: return PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
        case Press::Down: return PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        case Press::Left: return PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        case Press::Right: return PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        case Press::Submit: return PadButton(SDL_CONTROLLER_BUTTON_A);
        case Press::Back: return PadButton(SDL_CONTROLLER_BUTTON_B);
    }
    return {};
}

// The parameter is a plain function pointer, so both devices share one test body and differ only
// in the event made for a press.
struct FlowFixture : pwtest::StoreFixture, ::testing::WithParamInterface<SDL_Event (*)(Press)> {
    FlowFixture() {
        pw::Screen::SetSize(1080, 1920);
        pw::Runtime& rt = world.runtime();
        content::RegisterScenes(rt);
        pw::GameObject* managers = world.Create("AppManagers");
        // The managers and the canvas are built before the scene is loaded, so they must be kept
        // across LoadScene or it would take them away.
        rt.DontDestroyOnLoad(managers);
        // Marked done by hand, so nothing has to wait for a remote fetch.
        world.Create("FirebaseManager", managers->transform())->AddComponent<FirebaseManager>()->_isRemoteDone = true;
        auto* data = world.Create("DataManager", managers->transform())->AddComponent<DataManager>();
        // The register is filled in enum order, so a skin's index in the list equals its
        // PlayerSkin value. It is filled before LoadData runs.
        for (int i = 0; i < content::kSkinCount; ++i)
            data->skinRegister.listSkin.push_back({PlayerSkin(i), "", rt.templates().Find(content::SkinName(i))});
        data->LoadData();
        pw::Canvas* ui = pw::UiBuilder::CreateCanvas("Canvas");
        rt.DontDestroyOnLoad(ui->gameObject());
        canvas = ui->gameObject()->AddComponent<CanvasManager>();
        home = content::BuildHomePanel(*canvas);
        shop = content::BuildShopPanel(*canvas);
        setting = content::BuildSettingPanel(*canvas);
        rt.LoadScene("Main");
        // A few frames let the loaded scene's objects start up before the home panel is shown; the
        // test later requires the game manager to be set up.
        world.Step(3);
        canvas->ShowPanel(PanelKind::Home);
        world.Step();
    }

    void Do(Press p) {
        // The step after the event lets focus moves and panel changes take effect before the
        // caller looks.
        input.Handle(GetParam()(p), world.runtime());
        world.Step();
    }
    pw::GameObject* Focused() {
        // Null when nothing has the focus; FocusedName turns that into a readable text for failure
        // messages.
        pw::Selectable* s = world.runtime().ui().focused();
        return s ? s->gameObject() : nullptr;
    }
    std::string FocusedName() {
        pw::GameObject* go = Focused();
        return go ? go->name : "(nothing)";
    }
    // Moves in one direction until the named control has the focus (at most four steps).
    void MoveTo(Press direction, const std::string& name) {
        // The name is checked before each press, so no press is sent if the control already has
        // the focus. A failed assertion here leaves only this helper; the calling test carries on.
        for (int i = 0; i < 4 && FocusedName() != name; ++i) Do(direction);
        ASSERT_EQ(FocusedName(), name);
    }

    // Members are built in this order and destroyed in reverse, so the fake services exist before
    // the world and outlive it.
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    pw::DesktopInput input;
    CanvasManager* canvas = nullptr;
    Panel_Home* home = nullptr;
    PanelShop* shop = nullptr;
    PanelSetting* setting = nullptr;
};

TEST_P(FlowFixture, HomeSettingsBackShopBackStart) {
    GameManager* gm = GameManager::ins.Get();
    // The pointer is tested first, so a missing manager fails the assertion and is not
    // dereferenced.
    ASSERT_TRUE(gm && gm->isSetupDone);
    EXPECT_EQ(FocusedName(), "BtnStart") << "the home panel takes the focus when shown";

    // Up from start reaches the top row; the gear is its right end.
    Do(Press::Up);
    // MoveTo allows for other controls between the one that Up lands on and the gear.
    MoveTo(Press::Right, "BtnSetting");
    Do(Press::Submit);
    ASSERT_TRUE(canvas->panelSetting->activeSelf());
    EXPECT_EQ(FocusedName(), "BtnSound");
    Do(Press::Down);
    EXPECT_EQ(FocusedName(), "BtnMusic") << "focus follows the rows down";
    Do(Press::Back);
    EXPECT_FALSE(canvas->panelSetting->activeSelf());
    EXPECT_EQ(FocusedName(), "BtnStart") << "focus comes back to the home panel";

    // The way to the shop starts from BtnStart again, which is why the focus was checked after
    // leaving the settings.
    Do(Press::Down);
    MoveTo(Press::Right, "BtnShop");
    Do(Press::Submit);
    ASSERT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_FALSE(canvas->panelHome->activeSelf());
    ASSERT_NE(Focused(), nullptr);
    // Looks for the component and not a name, so any skin cell may hold the first focus.
    EXPECT_NE(Focused()->GetComponent<ItemShop>(), nullptr) << "the shop opens with a skin cell focused";
    Do(Press::Right);
    EXPECT_EQ(FocusedName(), "ItemShop_1");
    Do(Press::Back);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_TRUE(canvas->panelHome->activeSelf());
    // Start must be focused here, because the next Submit goes to whatever has the focus.
    EXPECT_EQ(FocusedName(), "BtnStart");

    Do(Press::Submit);
    EXPECT_TRUE(gm->isGamePlaying);
    EXPECT_FALSE(canvas->panelHome->activeSelf());
}

// The lambda names the runs by index, so its order must match that of the values: 0 is the
// keyboard, 1 the gamepad.
INSTANTIATE_TEST_SUITE_P(KeysOnlyAndPadOnly, FlowFixture, ::testing::Values(&Keyboard, &Gamepad),
                         [](const auto& info) { return info.index == 0 ? "Keyboard" : "Gamepad"; });

}  // namespace
