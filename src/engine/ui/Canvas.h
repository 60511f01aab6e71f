#pragma once
// The root of one UI layer. Its rect is the whole screen in canvas units (screen pixels divided
// by the scale factor of the CanvasScaler on the same object, 1 without one). Canvases draw and
// take the pointer by sortingOrder: higher is on top (ad overlays sit above the game's canvas).
#include "engine/core/GameObject.h"
#include "engine/ui/Rect.h"

namespace pw {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    int sortingOrder = 0;
    // Informational: both modes draw over the 3D view; the front-end may use it to order passes.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

    // Pixels per canvas unit now (from the CanvasScaler on this object and the screen size).
    float scaleFactor() const;
    // The canvas's own rect in canvas units: (0, 0, screen width / scale, screen height / scale).
    Rect canvasRect() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pw
