#pragma once
// Turns SDL's device events into the input model: the mouse and touch screen as the pointer,
// arrows/WASD and a gamepad's left stick as the joystick, and keys and pad buttons as UI
// navigation (arrows/Tab/d-pad move focus, Enter/A press, Escape/B go back).
#include <SDL.h>

#include <array>

#include "engine/render/GameView.h"

namespace pw {

class FrameLoop;

class DesktopInput {
public:
    DesktopInput();
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // The window's size in points and its drawable size in pixels (they differ on HiDPI).
    // The game's view is then the whole drawable until SetView says otherwise.
    void SetWindowSize(int windowW, int windowH, int pixelW, int pixelH);
    // The part of the drawable the game draws in (pixels, bottom-left origin): pointer
    // positions are reported relative to it.
    void SetView(const ViewBox& view) { view_ = view; }
    // Returns true when the event was used.
    bool Handle(const SDL_Event& e, FrameLoop& rt);
    // Once per frame after the events: the keyboard and pad stick drive the joystick.
    void UpdateSticks(FrameLoop& rt);
    // Lifts every finger and key (the window lost focus).
    void ReleaseAll(FrameLoop& rt);
    // A short light rumble on every open gamepad.
    void Rumble();

    // The input handler of this process, for the haptics shortcut.
    static DesktopInput* Current();

private:
    bool HandleKey(const SDL_KeyboardEvent& k, FrameLoop& rt);
    bool HandleButton(const SDL_ControllerButtonEvent& b, FrameLoop& rt);
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID id);
    void SyncTextInput(FrameLoop& rt);
    void NavigateByStick(FrameLoop& rt, float x, float y);
    static bool MenuHasFocus(FrameLoop& rt);
    float PointX(float x) const { return x * scaleX_ - float(view_.x); }
    float PointY(float y) const { return float(pixelH_) - y * scaleY_ - float(view_.y); }

    static constexpr int kMaxPads = 4;
    std::array<SDL_GameController*, kMaxPads> pads_{};
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    int pixelW_ = 540, pixelH_ = 960;
    ViewBox view_{0, 0, 540, 960};
    bool textInputOn_ = false;
    // The menu focus by the pad's stick: the way it is pushed (-1: none) and the next repeat.
    static constexpr float kStickNavigate = 0.6f;
    static constexpr double kStickFirstRepeat = 0.45, kStickRepeat = 0.18;
    int stickWay_ = -1;
    double stickRepeatAt_ = 0;
};

}  // namespace pw
