/*
 * Works out the scale and canvas size afresh from the screen on each call, and registers the
 * canvas with the current UI system while enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace pw {

float Canvas::scaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    float s = scaler ? scaler->ScaleFactorFor(float(Screen::width()), float(Screen::height())) : 1.f;
    // The floor keeps canvasRect from dividing by zero.
    return s > 1e-4f ? s : 1e-4f;
}

Rect Canvas::canvasRect() const {
    float s = scaleFactor();
    return {0, 0, float(Screen::width()) / s, float(Screen::height()) / s};
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Register(this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Unregister(this);
}

}  // namespace pw
