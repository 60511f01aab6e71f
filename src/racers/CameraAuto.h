#pragma once
// Fits the gameplay camera to the screen's shape. On a screen taller than 1:2 the camera sees
// as far across as on a 1:2 one (the lanes never leave the view) and further up and down, so
// the view fills the screen with no bands; other screens keep the view the camera was given. It also works out the reference view
// (`gameView`: half-width from the reference shape, half-height the orthographic size).
// Phones fix their shape at start; a desktop window may change it, and the fit follows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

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

    // How many times taller than authored the view is on a screen of this shape (width /
    // height) against the reference shape: 1 unless the screen is taller than 1:2.
    static float StretchFor(float screenRatio, float referRatio);
    // A vertical field of view (degrees) made that many times taller on the view plane.
    static float StretchedFieldOfView(float fieldOfView, float stretch);

    void Awake() override;
    void LateUpdate() override;

private:
    void Fit();
    float authoredFov_ = 60, authoredOrtho_ = 5;
    int fittedWidth_ = 0, fittedHeight_ = 0;
};
