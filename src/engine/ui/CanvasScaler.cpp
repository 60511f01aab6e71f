#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace pw {

float CanvasScaler::ScaleFactor(Vec2 reference, float matchWidthOrHeight, float screenWidth, float screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // Blending the logarithms keeps a 2× wider and 2× shorter screen at scale 1 for match 0.5.
    float logWidth = std::log2(screenWidth / reference.x);
    float logHeight = std::log2(screenHeight / reference.y);
    float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace pw
