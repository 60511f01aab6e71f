/*
 * Records the camera's authored view once, then recomputes both projection sizes from that record
 * whenever the screen's dimensions differ from the last fit. Awake must capture before the first
 * Fit, because Fit overwrites the camera's values. Working from the saved pair keeps repeated fits
 * from compounding.
 */
#include "racers/CameraAuto.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

namespace {
constexpr float kTallest = 0.5f;  // width / height of a 1:2 screen
constexpr float kDegToRad = 3.14159265f / 180.0f;
constexpr float kWidestFov = 150.0f;
}

float CameraAuto::StretchFor(float screenRatio, float referRatio) {
    // The negated comparisons send NaN to 1 as well.
    if (!(screenRatio < kTallest) || !(screenRatio > 0) || !(referRatio > 0)) return 1;
    return referRatio / screenRatio;
}

// The tangent of the half angle is scaled, since the visible height follows it and not the angle:
// 60 degrees stretched 1.2 times gives about 69.4, not 72.
float CameraAuto::StretchedFieldOfView(float fieldOfView, float stretch) {
    const float halfTan = std::tan(fieldOfView * 0.5f * kDegToRad) * stretch;
    return std::min(2 * std::atan(halfTan) / kDegToRad, kWidestFov);
}

void CameraAuto::Awake() {
    if (!cameraGameplay) cameraGameplay = gameObject()->GetComponent<pw::Camera>();
    if (cameraGameplay) {
        authoredFov_ = cameraGameplay->fieldOfView;
        authoredOrtho_ = cameraGameplay->orthographicSize;
    }
    Fit();
}

void CameraAuto::LateUpdate() {
    if (pw::Screen::width() != fittedWidth_ || pw::Screen::height() != fittedHeight_) Fit();
}

void CameraAuto::Fit() {
    fittedWidth_ = pw::Screen::width();
    fittedHeight_ = pw::Screen::height();
    ratio = referWidth / referHeight;
    ratio1 = fittedHeight_ > 0 ? float(fittedWidth_) / float(fittedHeight_) : ratio;
    const float h = referWidth * defaultOrthoSize / referHeight;
    const float o = cameraGameplay ? authoredOrtho_ : defaultOrthoSize;
    gameView = {-h, -o, 2 * h, 2 * o};
    if (!cameraGameplay) return;
    const float stretch = StretchFor(ratio1, ratio);
    cameraGameplay->orthographicSize = authoredOrtho_ * stretch;
    cameraGameplay->fieldOfView = StretchedFieldOfView(authoredFov_, stretch);
}
