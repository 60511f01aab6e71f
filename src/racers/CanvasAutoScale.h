#pragma once
// Fits the UI canvas to the screen's shape: the canvas draws in camera space, and on a screen
// more than twice as tall as wide the scaler follows the width only, so nothing is cut at the
// sides; other screens keep the scaler's own setting. Like the camera fit, it follows a window
// that changes shape.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pw {
class Canvas;
class CanvasScaler;
}  // namespace pw

class CanvasAutoScale : public pw::Component {
public:
    static constexpr float kTallShape = 2.0f;  // height / width above this matches the width

    pw::Ref<pw::CanvasScaler> scaler;  // empty: the scaler on this object
    pw::Ref<pw::Canvas> canvas;        // empty: the canvas on this object

    // The scaler's match factor for a screen of this size; `authored` unless it is very tall.
    static float MatchFor(int screenWidth, int screenHeight, float authored);

    void Awake() override;
    void LateUpdate() override;

private:
    void Fit();
    float authored_ = 0;
    int fittedWidth_ = 0, fittedHeight_ = 0;
};
