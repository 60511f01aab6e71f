/*
 * Stores the scaler's authored match once in Awake, then picks between it and zero whenever the
 * screen size changes.
 */
#include "racers/CanvasAutoScale.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

// 1080 by 2400 is about 2.22 and gives 0, while 1080 by 1920 is about 1.78 and keeps the authored
// value, as does exactly 2.
float CanvasAutoScale::MatchFor(int screenWidth, int screenHeight, float authored) {
    if (screenWidth <= 0) return authored;
    return float(screenHeight) / float(screenWidth) > kTallShape ? 0.0f : authored;
}

void CanvasAutoScale::Awake() {
    if (!scaler) scaler = gameObject()->GetComponent<pw::CanvasScaler>();
    if (!canvas) canvas = gameObject()->GetComponent<pw::Canvas>();
    if (canvas) canvas->renderMode = pw::RenderMode::ScreenSpaceCamera;
    if (scaler) authored_ = scaler->matchWidthOrHeight;
    Fit();
}

void CanvasAutoScale::LateUpdate() {
    if (pw::Screen::width() != fittedWidth_ || pw::Screen::height() != fittedHeight_) Fit();
}

void CanvasAutoScale::Fit() {
    fittedWidth_ = pw::Screen::width();
    fittedHeight_ = pw::Screen::height();
    if (scaler) scaler->matchWidthOrHeight = MatchFor(fittedWidth_, fittedHeight_, authored_);
}
