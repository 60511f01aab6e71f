#pragma once
// The floating on-screen joystick, owned by Input: a press that starts away from the UI puts
// its base under the finger; the handle follows the finger within `radius` canvas units and the
// deflection (Horizontal, Vertical, each −1..1, y up) is the handle offset over the radius. The
// arrow keys/WASD (digital) and a gamepad stick (analog) drive the same deflection and held state.
#include "engine/Vec2.h"

namespace pw {

class Input;

class Joystick {
public:
    // Canvas units; in pixels it is radius × the game canvas's scale factor.
    float radius = 150;
    // Off: presses do not start it and the finger deflection stays zero (keys still work).
    bool enabled = true;

    float Horizontal() const { return deflection_.x; }
    float Vertical() const { return deflection_.y; }
    Vec2 Direction() const { return deflection_; }
    // A finger is holding it, or a key or the stick is pushed.
    bool isHeld() const { return fingerHeld_ || deviceHeld(); }
    bool fingerHeld() const { return fingerHeld_; }

    // Visible only while a finger holds it. Screen pixels, bottom-left origin.
    bool visible() const { return fingerHeld_; }
    Vec2 basePosition() const { return base_; }
    Vec2 handlePosition() const { return handle_; }
    float radiusPixels() const { return radiusPixels_; }

    // Each axis −1, 0 or 1 (arrow keys/WASD); a diagonal is normalised to length 1.
    void SetDigitalStick(float x, float y);
    // A gamepad stick, each axis −1..1 after the front-end's dead zone; clamped to length 1.
    void SetAnalogStick(float x, float y);

    // Called by the UI system once per frame after routing (pixels per canvas unit given).
    void Update(const Input& input, bool pressTakenByUi, float pixelsPerUnit);
    // Drops the finger (the app lost focus, the joystick was disabled).
    void Release();

private:
    bool deviceHeld() const { return digital_.SqrMagnitude() > 0 || analog_.SqrMagnitude() > 0; }
    void Recompute();
    Vec2 digital_, analog_, finger_;
    Vec2 deflection_;
    Vec2 base_, handle_;
    float radiusPixels_ = 150;
    bool fingerHeld_ = false;
};

}  // namespace pw
