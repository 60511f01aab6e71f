/*
 * Sorts SDL events by type: mouse and finger events go to Input as view-relative pixels with y
 * counted upwards, while keys and pad buttons steer the UI. Direction keys are also kept as held
 * flags, which UpdateSticks turns into the joystick's digital stick and sets beside the strongest
 * pad's analog stick, so it runs after the frame's events. That pad stick can move the menu focus
 * too, on a timer. Key presses, handled pad buttons and stick updates end in SyncTextInput, which
 * keeps SDL's text input in step with editing.
 */
#include "desktop/DesktopInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace pw {
namespace {

DesktopInput* registered = nullptr;
constexpr float kStickDeadZone = 0.2f;
// Touch fingers get ids above the mouse's 0.
constexpr int kFirstTouchId = 1;

// SDL axes run from -32768 to 32767, so full negative lands just below -1 and is clamped. The dead
// zone cuts without rescaling: a reading of 0.19 gives 0, while 0.21 stays 0.21.
float StickAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    float v = float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    return std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

DesktopInput* DesktopInput::Current() { return registered; }

DesktopInput::DesktopInput() { registered = this; }

DesktopInput::~DesktopInput() {
    for (SDL_GameController* pad : pads_)
        if (pad) SDL_GameControllerClose(pad);
    // A newer instance may have registered itself meanwhile; it stays current when an older one
    // goes.
    if (registered == this) registered = nullptr;
}

void DesktopInput::SetWindowSize(int windowW, int windowH, int pixelW, int pixelH) {
    pixelW_ = pixelW;
    pixelH_ = pixelH;
    view_ = {0, 0, pixelW, pixelH};
    // A 540-point window with a 1080-pixel drawable gives 2, so a mouse x of 100 becomes pixel
    // 200. A zero size falls back to 1 instead of dividing by zero.
    scaleX_ = windowW > 0 ? float(pixelW) / float(windowW) : 1;
    scaleY_ = windowH > 0 ? float(pixelH) / float(windowH) : 1;
}

bool DesktopInput::Handle(const SDL_Event& e, FrameLoop& rt) {
    Input& in = rt.input();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report touches as mouse events under this id; the finger cases handle them,
        // so passing these on would count a touch twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        in.PointerDown(PointX(float(e.button.x)), PointY(float(e.button.y)), 0);
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        in.PointerUp(PointX(float(e.button.x)), PointY(float(e.button.y)), 0);
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        in.PointerMove(PointX(float(e.motion.x)), PointY(float(e.motion.y)), 0);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // Masking keeps 30 bits of SDL's 64-bit finger id, so the sum stays positive and fits an
        // int.
        const int id = kFirstTouchId + int(e.tfinger.fingerId & 0x3fffffff);
        // Finger positions are fractions of the window from its top left, so they scale by the
        // drawable size directly: y 0.25 of 960 pixels becomes 720 from the bottom.
        const float x = e.tfinger.x * float(pixelW_) - float(view_.x);
        const float y = (1 - e.tfinger.y) * float(pixelH_) - float(view_.y);
        if (e.type == SDL_FINGERDOWN) in.PointerDown(x, y, id);
        else if (e.type == SDL_FINGERUP) in.PointerUp(x, y, id);
        else in.PointerMove(x, y, id);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: return HandleKey(e.key, rt);
    case SDL_TEXTINPUT:
        if (!rt.ui().isEditingText()) return false;
        rt.ui().InsertText(e.text.text);
        return true;
    // SDL puts a device index in `which` when a controller is added but an instance id when it is
    // removed, so the two values cannot be compared.
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN: return HandleButton(e.cbutton, rt);
    default: return false;
    }
}

bool DesktopInput::HandleKey(const SDL_KeyboardEvent& k, FrameLoop& rt) {
    UiSystem& ui = rt.ui();
    const bool pressed = k.type == SDL_KEYDOWN;
    const bool editing = ui.isEditingText();
    const SDL_Keycode key = k.keysym.sym;
    // Letters belong to the text field while one is being edited.
    const bool letterStick = !editing && (key == SDLK_a || key == SDLK_d || key == SDLK_w || key == SDLK_s);
    switch (key) {
    case SDLK_LEFT: left_ = pressed; break;
    case SDLK_RIGHT: right_ = pressed; break;
    case SDLK_UP: up_ = pressed; break;
    case SDLK_DOWN: down_ = pressed; break;
    default:
        if (letterStick) {
            if (key == SDLK_a) left_ = pressed;
            if (key == SDLK_d) right_ = pressed;
            if (key == SDLK_w) up_ = pressed;
            if (key == SDLK_s) down_ = pressed;
        }
    }
    if (!pressed) return true;
    const bool shift = (k.keysym.mod & KMOD_SHIFT) != 0;
    switch (key) {
    case SDLK_LEFT: ui.Navigate(NavDirection::Left); break;
    case SDLK_RIGHT: ui.Navigate(NavDirection::Right); break;
    case SDLK_UP: if (!k.repeat || !editing) ui.Navigate(NavDirection::Up); break;
    case SDLK_DOWN: if (!k.repeat || !editing) ui.Navigate(NavDirection::Down); break;
    case SDLK_TAB: ui.Navigate(shift ? NavDirection::Previous : NavDirection::Next); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (!(k.keysym.mod & KMOD_ALT)) ui.Submit();
        break;
    case SDLK_ESCAPE: ui.Cancel(); break;
    case SDLK_BACKSPACE: if (editing) ui.Backspace(); break;
    case SDLK_a:
        if (editing && (k.keysym.mod & (KMOD_CTRL | KMOD_GUI))) ui.SelectAllText();
        break;
    default: break;
    }
    SyncTextInput(rt);
    return true;
}

bool DesktopInput::HandleButton(const SDL_ControllerButtonEvent& b, FrameLoop& rt) {
    UiSystem& ui = rt.ui();
    switch (b.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: ui.Navigate(NavDirection::Up); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: ui.Navigate(NavDirection::Down); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: ui.Navigate(NavDirection::Left); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: ui.Navigate(NavDirection::Right); break;
    case SDL_CONTROLLER_BUTTON_A: ui.Submit(); break;
    case SDL_CONTROLLER_BUTTON_B: ui.Cancel(); break;
    default: return false;
    }
    SyncTextInput(rt);
    return true;
}

void DesktopInput::UpdateSticks(FrameLoop& rt) {
    Joystick& stick = rt.input().joystick();
    stick.SetDigitalStick(float(int(right_) - int(left_)), float(int(up_) - int(down_)));
    float x = 0, y = 0;
    for (SDL_GameController* pad : pads_) {
        if (!pad) continue;
        float px = StickAxis(pad, SDL_CONTROLLER_AXIS_LEFTX), py = -StickAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
        // The longest push wins rather than a sum, and on a tie the earlier slot keeps it.
        if (px * px + py * py > x * x + y * y) x = px, y = py;
    }
    stick.SetAnalogStick(x, y);
    NavigateByStick(rt, x, y);
    SyncTextInput(rt);
}

void DesktopInput::NavigateByStick(FrameLoop& rt, float x, float y) {
    // Pushed well over to one side, the stick moves the menu focus as the d-pad does: once, then
    // again while held. It never takes the focus when no shown control has it (a match being
    // steered).
    int way = -1;
    // Below the threshold on both axes way stays -1. The larger axis decides: (0.7, 0.65) is
    // Right; equal axes count as vertical.
    if (std::max(std::abs(x), std::abs(y)) >= kStickNavigate)
        way = int(std::abs(x) > std::abs(y) ? (x > 0 ? NavDirection::Right : NavDirection::Left)
                                             : (y > 0 ? NavDirection::Up : NavDirection::Down));
    const double now = rt.realtimeSinceStartup();
    // A new direction counts as a fresh push even without passing the centre. Pushed at 10.00 s,
    // the focus moves at once, then from 10.45 s, then again 0.18 s after that.
    if (way != stickWay_) {
        stickWay_ = way;
        stickRepeatAt_ = now + kStickFirstRepeat;
        if (way >= 0 && MenuHasFocus(rt)) rt.ui().Navigate(NavDirection(way));
        return;
    }
    if (way < 0 || now < stickRepeatAt_) return;
    // Counted from now rather than from the missed time, so a long frame gives one move and not a
    // burst.
    stickRepeatAt_ = now + kStickRepeat;
    if (MenuHasFocus(rt)) rt.ui().Navigate(NavDirection(way));
}

bool DesktopInput::MenuHasFocus(FrameLoop& rt) {
    const Selectable* focus = rt.ui().focused();
    return focus && focus->gameObject()->activeInHierarchy() && focus->IsInteractable();
}

void DesktopInput::ReleaseAll(FrameLoop& rt) {
    // UpdateSticks rebuilds the digital stick from these flags, so zeroing only the joystick would
    // let a held key push it again next frame.
    left_ = right_ = up_ = down_ = false;
    rt.input().CancelAll();
    rt.input().joystick().SetDigitalStick(0, 0);
    rt.input().joystick().SetAnalogStick(0, 0);
}

void DesktopInput::Rumble() {
    for (SDL_GameController* pad : pads_)
        if (pad) SDL_GameControllerRumble(pad, 0x3000, 0x7000, 60);
}

void DesktopInput::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // Takes the first empty slot; with all four in use the new pad is left unopened. A failed open
    // leaves null, so the slot stays free.
    for (SDL_GameController*& pad : pads_) {
        if (pad) continue;
        pad = SDL_GameControllerOpen(deviceIndex);
        return;
    }
}

void DesktopInput::CloseController(SDL_JoystickID id) {
    for (SDL_GameController*& pad : pads_)
        if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) {
            SDL_GameControllerClose(pad);
            pad = nullptr;
        }
}

void DesktopInput::SyncTextInput(FrameLoop& rt) {
    const bool want = rt.ui().isEditingText();
    if (want == textInputOn_) return;
    textInputOn_ = want;
    if (want) SDL_StartTextInput();
    else SDL_StopTextInput();
}

}  // namespace pw
