/*
 * Keeps three sources apart (finger, analog stick, digital keys) and lets Recompute pick the one
 * that sets the deflection. Each setter stores its own source, so when the finger lifts, a key
 * still pushed takes over at once.
 */
#include "engine/input/Joystick.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace pw {

namespace {
Vec2 ClampToUnit(Vec2 v) {
    float m = v.Magnitude();
    return m > 1 ? v / m : v;
}
}  // namespace

void Joystick::SetDigitalStick(float x, float y) {
    Vec2 v{std::clamp(x, -1.f, 1.f), std::clamp(y, -1.f, 1.f)};
    float m = v.Magnitude();
    // A near-zero length gives zero instead of a division by almost nothing; (1, 1) becomes about
    // (0.71, 0.71).
    digital_ = m > 1e-6f ? v / m : Vec2{};
    Recompute();
}

void Joystick::SetAnalogStick(float x, float y) {
    analog_ = ClampToUnit({x, y});
    Recompute();
}

void Joystick::Update(const Input& input, bool pressTakenByUi, float pixelsPerUnit) {
    // At least one pixel, because the finger's offset is divided by it below.
    radiusPixels_ = std::max(radius * pixelsPerUnit, 1.f);
    if (!enabled) {
        Release();
        return;
    }
    if (input.GetPointerDown() && !pressTakenByUi) {
        fingerHeld_ = true;
        base_ = input.pressPosition();
    }
    if (fingerHeld_ && !input.GetPointer()) {
        Release();
        return;
    }
    if (fingerHeld_) {
        // With a radius of 150 pixels, a 300-pixel drag to the right gives (1, 0) and the handle
        // stops 150 pixels from the base.
        finger_ = ClampToUnit((input.pointerPosition() - base_) / radiusPixels_);
        handle_ = base_ + finger_ * radiusPixels_;
    }
    Recompute();
}

void Joystick::Release() {
    fingerHeld_ = false;
    finger_ = {};
    handle_ = base_;
    Recompute();
}

void Joystick::Recompute() {
    // The finger wins over the devices while it holds the stick, then the analog stick.
    if (fingerHeld_)
        deflection_ = finger_;
    else if (analog_.SqrMagnitude() > 0)
        deflection_ = analog_;
    else
        deflection_ = digital_;
}

}  // namespace pw
