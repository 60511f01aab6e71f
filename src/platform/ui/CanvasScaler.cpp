#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace pw {

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending the logarithms keeps a 2× wider and 2× shorter screen at scale 1 for match 0.5.
    float logWidth = std::log2(screenWidth / referenceResolution.x);
    float logHeight = std::log2(screenHeight / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace pw
