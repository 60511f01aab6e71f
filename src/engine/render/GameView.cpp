/*
 * Centres a full-height column in the window, capped in width.
 */
#include "engine/render/GameView.h"

#include <algorithm>
#include <cmath>

namespace pw {

ViewBox GameView::Fit(int windowWidth, int windowHeight, double widestAspect) {
    const int w = std::max(windowWidth, 0), h = std::max(windowHeight, 0);
    // The small addend stops rounding just below a whole number from costing a pixel.
    const int widest = std::max(1, int(std::floor(double(h) * widestAspect + 1e-6)));
    const int width = std::min(w, widest);
    return {(w - width) / 2, 0, width, h};
}

}  // namespace pw
