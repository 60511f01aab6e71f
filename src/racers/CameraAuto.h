#pragma once
// Fits the gameplay camera to the screen's shape. A screen taller than 1:2 gets a centred
// viewport of the reference shape (bands above and below), so the lanes never leave the view;
// other screens keep the viewport the camera was given. It also works out the reference view
// (`gameView`: half-width from the reference shape, half-height the orthographic size).
// Phones fix their shape at start; a desktop window may change it, and the fit follows.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Rect.h"

namespace pw {
class Camera;
}

class CameraAuto : public pw::Component {
public:
    pw::Ref<pw::Camera> cameraGameplay;  // empty: the camera on this object
    float defaultOrthoSize = 5;
    float referHeight = 1024;
    float referWidth = 512;
    float ratio = 0.5f;   // referWidth / referHeight
    float ratio1 = 0.5f;  // screen width / screen height
    pw::Rect gameView;

    // The viewport for a screen of this shape (width / height) against the reference shape;
    // `authored` is kept unless the screen is taller than 1:2.
    static pw::Rect ViewportFor(float screenRatio, float referRatio, const pw::Rect& authored);

    void Awake() override;
    void LateUpdate() override;

private:
    void Fit();
    pw::Rect authored_{0, 0, 1, 1};
    int fittedWidth_ = 0, fittedHeight_ = 0;
};
