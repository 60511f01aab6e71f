/*
 * Awake stores the camera's authored viewport and every later fit computes from that copy, so
 * repeated window resizes do not build on one another.
 */
#include "racers/CameraAuto.h"

#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kTallest = 0.5f;  // width / height of a 1:2 screen
}

pw::Rect CameraAuto::ViewportFor(float screenRatio, float referRatio, const pw::Rect& authored) {
    // The negated tests also send a NaN ratio to the authored viewport.
    if (!(screenRatio < kTallest) || !(referRatio > 0)) return authored;
    const float r = screenRatio / referRatio;
    // A 400 by 1000 screen has ratio 0.4; against a reference of 0.5, r is 0.8 and the viewport
    // spans y 0.1 to 0.9.
    return {0, (1 - r) * 0.5f, 1, r};
}

void CameraAuto::Awake() {
    if (!cameraGameplay) cameraGameplay = gameObject()->GetComponent<pw::Camera>();
    if (cameraGameplay) authored_ = cameraGameplay->rect;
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
    const float o = cameraGameplay ? cameraGameplay->orthographicSize : defaultOrthoSize;
    gameView = {-h, -o, 2 * h, 2 * o};
    if (cameraGameplay) cameraGameplay->rect = ViewportFor(ratio1, ratio, authored_);
}
