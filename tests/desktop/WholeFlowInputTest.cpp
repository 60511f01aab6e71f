// The whole app driven from the keyboard alone and from a gamepad alone, through the desktop's
// own input handler: the home panel, a whole match won with the racer steered by arrow keys or
// the left stick, the end panel, the skin offer, the reload to the home panel, the shop and the
// settings. The keys are real SDL events and the gamepad is a virtual SDL controller, so
// everything the player's hands do goes through SDL's queue and DesktopInput.
//
// To win the match the test presses keys like a person: every frame it asks the built-in bot
// where it wants to go and holds the arrow keys of the nearest of eight directions (or pushes
// the stick that way). The bot's own thumb lands on a scratch pad, never on the game's screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/HowToPlayPopup.h"
#include "content/Scenes.h"
#include "core/DataManager.h"
#include "core/PrefKeys.h"
#include "desktop/DesktopInput.h"
#include "engine/input/Input.h"
#include "engine/loop/FrontEnd.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "match/GameManager.h"
#include "racers/AutoPilot.h"
#include "racers/PlayerController.h"
#include "screens/CanvasManager.h"
#include "screens/ItemShop.h"
#include "screens/PanelEndGame.h"
#include "screens/PanelHome.h"
#include "screens/PanelLoading.h"
#include "screens/PanelShop.h"
#include "screens/PanelUnlockSkin.h"
#include "screens/SwitchScene.h"
#include "support/FakeServices.h"
#include "support/HoldRacers.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

enum class Press { Up, Down, Left, Right, Submit, Back };

// The eight ways a person holds the arrow keys: a way within 22.5° of an axis holds one key.
constexpr float kDiagonal = 0.3827f;  // sin 22.5°

// One way to hold the game: presses for the screens and a stick for the racer.
class Hands {
public:
    virtual ~Hands() = default;
    virtual void Hold(Press p, bool down) = 0;
    // The racer's way on the screen (x right, y up), length 1; zero lets go.
    virtual void Steer(float x, float y) = 0;
};

class KeyboardHands : public Hands {
public:
    void Hold(Press p, bool down) override { PushKey(KeyOf(p), down); }
    void Steer(float x, float y) override {
        const std::array<bool, 4> want{x < -kDiagonal, x > kDiagonal, y > kDiagonal, y < -kDiagonal};
        static constexpr std::array<SDL_Keycode, 4> kArrows{SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};
        for (size_t i = 0; i < want.size(); ++i) {
            if (want[i] == held_[i]) continue;
            held_[i] = want[i];
            PushKey(kArrows[i], want[i]);
        }
    }

private:
    static SDL_Keycode KeyOf(Press p) {
        switch (p) {
            case Press::Up: return SDLK_UP;
            case Press::Down: return SDLK_DOWN;
            case Press::Left: return SDLK_LEFT;
            case Press::Right: return SDLK_RIGHT;
            case Press::Submit: return SDLK_RETURN;
            case Press::Back: return SDLK_ESCAPE;
        }
        return SDLK_UNKNOWN;
    }
    static void PushKey(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.type = e.type;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    std::array<bool, 4> held_{};
};

// A virtual game controller: SDL sees it plugged in and reports its buttons and stick as it
// would a real one's.
class GamepadHands : public Hands {
public:
    GamepadHands() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ >= 0) pad_ = SDL_JoystickOpen(index_);
    }
    ~GamepadHands() override {
        if (pad_) SDL_JoystickClose(pad_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    }
    bool plugged() const { return pad_ != nullptr; }
    void Hold(Press p, bool down) override { SDL_JoystickSetVirtualButton(pad_, ButtonOf(p), down ? 1 : 0); }
    void Steer(float x, float y) override {
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, Sint16(std::lround(x * 32767)));
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, Sint16(std::lround(-y * 32767)));
    }

private:
    static int ButtonOf(Press p) {
        switch (p) {
            case Press::Up: return SDL_CONTROLLER_BUTTON_DPAD_UP;
            case Press::Down: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
            case Press::Left: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
            case Press::Right: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
            case Press::Submit: return SDL_CONTROLLER_BUTTON_A;
            case Press::Back: return SDL_CONTROLLER_BUTTON_B;
        }
        return SDL_CONTROLLER_BUTTON_INVALID;
    }
    int index_ = -1;
    SDL_Joystick* pad_ = nullptr;
};

// SDL's event queue and game controllers for the length of a test.
struct SdlDevices {
    SdlDevices() { ok = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }
    ~SdlDevices() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    bool ok = false;
};

// The window's part of each frame, without a window: SDL's queue goes to the input handler.
class DevicesFrontEnd : public pw::FrontEnd {
public:
    DevicesFrontEnd(pw::FrameLoop& loop, pw::DesktopInput& input) : loop_(loop), input_(input) {}
    void PollInput() override {
        if (beforeEvents) beforeEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input_.Handle(e, loop_);
        input_.UpdateSticks(loop_);
    }
    void Render() override {}
    std::function<void()> beforeEvents;

private:
    pw::FrameLoop& loop_;
    pw::DesktopInput& input_;
};

struct Run {
    const char* name;
    bool gamepad;
    bool takeOffer;  // claims the skin offer with an advertisement; otherwise declines it with back
};
void PrintTo(const Run& run, std::ostream* os) { *os << run.name; }

class WholeFlow : public pwtest::StoreFixture, public ::testing::WithParamInterface<Run> {
protected:
    WholeFlow() {
        if (GetParam().gamepad)
            hands = std::make_unique<GamepadHands>();
        else
            hands = std::make_unique<KeyboardHands>();
        world.runtime().SetFrontEnd(&frontEnd);
        // The rating prompt asks from the first level on.
        services.analytics.remote = {{"LEVEL_SHOW_RATE", "1"}};
        content::RegisterScenes(world.runtime());
        world.runtime().LoadScene("Loading");
    }
    ~WholeFlow() override { world.runtime().SetFrontEnd(nullptr); }

    // A press and its release, a frame each, as the fastest fingers do.
    void Do(Press p) {
        hands->Hold(p, true);
        world.Step();
        hands->Hold(p, false);
        world.Step();
    }
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += pwtest::TestWorld::kFrame) {
            if (done()) return true;
            world.Step();
        }
        return done();
    }
    pw::Selectable* Focused() { return world.runtime().ui().focused(); }
    std::string FocusedName() {
        pw::Selectable* s = Focused();
        return s ? s->gameObject()->name : "(nothing)";
    }
    // Moves in one direction until the named control has the focus (at most five steps).
    void MoveTo(Press direction, const std::string& name) {
        for (int i = 0; i < 5 && FocusedName() != name; ++i) Do(direction);
        ASSERT_EQ(FocusedName(), name);
    }
    CanvasManager& Canvas() { return *CanvasManager::instance.Get(); }
    bool HomeUp() {
        pw::GameObject* home = CanvasManager::instance ? Canvas().panelHome.Get() : nullptr;
        const PanelLoading* loading = PanelLoading::instance.Get();
        return home && home->activeInHierarchy() && (!loading || loading->isLoadingDone);
    }
    // Neither the curtain nor the overlay before an interstitial is up.
    bool Uncovered() {
        return !SwitchScene::instance->isSwitching() && !Canvas().GetPanel(PanelKind::AdsSplash)->activeSelf();
    }
    static bool CardUp() { return HowToPlayPopup::instance && HowToPlayPopup::instance->IsShowed(); }
    std::string HomeLevel() { return Canvas().panelHome->GetComponent<PanelHome>()->txtLevel->text; }

    // From now on the bot tells the hands where to steer each frame.
    void LetTheBotAdvise() {
        pw::GameObject* go = world.Create("Adviser");
        go->SetActive(false);  // the frame loop never runs it: the test asks it itself
        pilot = go->AddComponent<AutoPilot>();
        frontEnd.beforeEvents = [this] {
            AutoPilot* bot = pilot.Get();
            if (!bot) return hands->Steer(0, 0);
            pw::Input scratch;  // the bot's thumb lands here while it thinks
            bot->Update();
            const pw::Vec3 way = bot->heading();
            hands->Steer(way.x, way.z);
        };
    }
    void StopAdvising() {
        frontEnd.beforeEvents = nullptr;
        hands->Steer(0, 0);
        world.Step();
    }
    // The advertisement network plays a rewarded advertisement to its end.
    void WatchRewardedAd() {
        services.mediation.FireDisplayed(services.mediation.rewarded);
        services.mediation.FireReward();
        services.mediation.FireHidden(services.mediation.rewarded);
        world.Step(2);
    }

    SdlDevices sdl;
    std::unique_ptr<Hands> hands;
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    pw::DesktopInput input;
    DevicesFrontEnd frontEnd{world.runtime(), input};
    pw::Ref<AutoPilot> pilot;
};

TEST_P(WholeFlow, HomeMatchEndOfferHomeShopSettings) {
    ASSERT_TRUE(sdl.ok) << SDL_GetError();
    if (auto* pad = dynamic_cast<GamepadHands*>(hands.get())) ASSERT_TRUE(pad->plugged()) << SDL_GetError();

    // The home panel after loading, with the rating prompt and then the how-to-play card over it.
    ASSERT_TRUE(RunUntil([&] { return HomeUp(); }, 20)) << "the home panel came up";
    EXPECT_EQ(HomeLevel(), "Level 1");
    services.mediation.CompleteInitialization();  // the advertisement service is up
    // The rating prompt opens with the first level, the how-to-play card once it has gone.
    pw::GameObject* rate = Canvas().GetPanel(PanelKind::Rate);
    ASSERT_TRUE(rate->activeSelf()) << "the rating prompt opened";
    EXPECT_EQ(FocusedName(), "Star1") << "the prompt over the home panel has the focus";
    Do(Press::Back);
    EXPECT_FALSE(rate->activeSelf()) << "back is \"Later\"";
    ASSERT_TRUE(RunUntil([&] { return CardUp(); }, 5)) << "the how-to-play card opened";
    world.Step(30);  // it has slid in
    EXPECT_EQ(FocusedName(), "btnOk") << "the card takes the focus";
    Do(Press::Submit);
    ASSERT_TRUE(RunUntil([&] { return !CardUp(); }, 2)) << "the card closed";
    world.Step(30);
    EXPECT_EQ(FocusedName(), "BtnStart") << "the focus is back on the home panel";
    if (GetParam().gamepad) {
        auto push = [&](float x, float y) {
            hands->Steer(x, y);
            world.Step();
            hands->Steer(0, 0);
            world.Step();
        };
        push(0, -1);
        EXPECT_NE(FocusedName(), "BtnStart") << "the left stick pushed down moves the focus";
        push(0, 1);
        EXPECT_EQ(FocusedName(), "BtnStart") << "and pushed up brings it back";
    }

    // Start, and a whole match won with the hands alone.
    services.mediation.CompleteLoad(services.mediation.rewarded);
    Do(Press::Submit);
    GameManager* match = GameManager::instance.Get();
    ASSERT_TRUE(match && match->isGamePlaying) << "Start began the match";
    pw::Ref<GameManager> first = match;
    pwtest::HoldComputerRacers(world.runtime());  // the match is about the player's hands
    LetTheBotAdvise();
    pw::Ref<PlayerController> player = match->player;
    ASSERT_TRUE(RunUntil([&] { return !player || player->isRaceOver; }, 150))
        << "the player's racer reached the finish";
    StopAdvising();
    EXPECT_NE(FocusedName(), "btnHome") << "steering left the focus off the match's home button";

    // The end panel, then the skin offer.
    ASSERT_TRUE(RunUntil([&] { return Canvas().panelEndGame->gameObject()->activeSelf(); }, 20))
        << "the end panel came up";
    EXPECT_EQ(Canvas().panelEndGame->txtTitle->text, "YOU WIN!");
    PanelUnlockSkin* offer = Canvas().panelUnlockSkin.Get();
    ASSERT_TRUE(RunUntil([&] { return offer->gameObject()->activeSelf(); }, 10)) << "the skin offer opened";
    // The overlay before the interstitial covers it a moment.
    ASSERT_TRUE(RunUntil([&] { return Uncovered(); }, 3));
    world.Step();
    EXPECT_EQ(FocusedName(), "btnUnlock") << "the offer takes the focus on its claim button";
    Do(Press::Back);
    EXPECT_TRUE(offer->gameObject()->activeSelf()) << "no way out before the decline button shows";
    world.StepSeconds(PanelUnlockSkin::kNoThanksDelay);
    ASSERT_TRUE(offer->objNoThanks->activeSelf());
    const PlayerSkin offered = offer->skinId;
    if (GetParam().takeOffer) {
        EXPECT_EQ(FocusedName(), "btnUnlock");
        Do(Press::Submit);
        WatchRewardedAd();
        EXPECT_TRUE(DataManager::instance->playerData.CheckSkinCollected(offered)) << "the claimed skin is owned";
    } else {
        Do(Press::Down);
        EXPECT_EQ(FocusedName(), "btnNoThanks") << "down from the claim button";
        Do(Press::Back);
        EXPECT_FALSE(DataManager::instance->playerData.CheckSkinCollected(offered));
    }
    EXPECT_FALSE(offer->gameObject()->activeSelf()) << "the offer closed";

    // Back home at the next level, with the focus on the start button again.
    ASSERT_TRUE(
        RunUntil([&] { return !first && HomeUp() && GameManager::instance && GameManager::instance->isSetupDone; }, 20))
        << "the game scene reloaded to the home panel";
    ASSERT_TRUE(RunUntil([&] { return Uncovered(); }, 3)) << "the curtain and the advertisement's overlay went";
    world.Step();
    EXPECT_EQ(HomeLevel(), "Level 2");
    EXPECT_EQ(store.GetInt(PrefKeys::Level, 0), 1);
    EXPECT_EQ(FocusedName(), "BtnStart") << "the focus came back after the reload";

    // The shop: through the grid, a skin bought with an advertisement, the first skin worn again.
    services.mediation.CompleteLoad(services.mediation.rewarded);
    Do(Press::Down);
    MoveTo(Press::Right, "BtnShop");
    Do(Press::Submit);
    PanelShop* shop = Canvas().panelShop.Get();
    ASSERT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_EQ(FocusedName(), "ItemShop_0") << "the shop opens with the first skin focused";
    Do(Press::Right);
    EXPECT_EQ(FocusedName(), "ItemShop_1");
    Do(Press::Down);
    EXPECT_EQ(FocusedName(), "ItemShop_5") << "down the grid's column";
    const size_t owned = DataManager::instance->playerData.skinCollected.size();
    MoveTo(Press::Down, "btnUnlockAds");
    Do(Press::Submit);
    WatchRewardedAd();
    ASSERT_TRUE(RunUntil([&] { return !shop->isRolling(); }, 5));
    EXPECT_EQ(DataManager::instance->playerData.skinCollected.size(), owned + 1) << "the advertisement bought a skin";
    EXPECT_EQ(FocusedName(), "ItemShop_0") << "the button turned off under the focus: back to the first skin";
    Do(Press::Submit);
    EXPECT_EQ(DataManager::instance->playerData.skinUsed, PlayerSkin::Skin_0) << "the first skin is worn again";
    Do(Press::Back);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_TRUE(HomeUp());
    EXPECT_EQ(FocusedName(), "BtnStart");

    // The settings: the sound switched off and stored, then back home.
    Do(Press::Up);
    MoveTo(Press::Right, "BtnSetting");
    Do(Press::Submit);
    ASSERT_TRUE(Canvas().panelSetting->activeSelf());
    EXPECT_EQ(FocusedName(), "BtnSound");
    Do(Press::Submit);
    EXPECT_EQ(store.GetInt(PrefKeys::Sound, 1), 0) << "the sound is off and stored";
    Do(Press::Down);
    EXPECT_EQ(FocusedName(), "BtnVibra") << "focus follows the rows down";
    Do(Press::Back);
    EXPECT_FALSE(Canvas().panelSetting->activeSelf());
    EXPECT_EQ(FocusedName(), "BtnStart") << "focus comes back to the home panel";
}

INSTANTIATE_TEST_SUITE_P(KeysOnlyAndPadOnly, WholeFlow,
                         ::testing::Values(Run{"Keyboard", false, false}, Run{"Gamepad", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
