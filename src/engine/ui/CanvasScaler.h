#pragma once
// Scales a canvas with the screen size: canvas units become pixels by a factor that follows
// the screen's width, its height, or a blend of both (matchWidthOrHeight 0 = width, 1 = height).
#include "engine/Vec2.h"
#include "engine/core/GameObject.h"

namespace pw {

class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0..1, blended in log space as "scale with screen size" does

    // Pixels per canvas unit for a screen of this many pixels.
    float ScaleFactorFor(float screenWidth, float screenHeight) const {
        return ScaleFactor(referenceResolution, matchWidthOrHeight, screenWidth, screenHeight);
    }
    static float ScaleFactor(Vec2 reference, float match, float screenWidth, float screenHeight);
};

}  // namespace pw
