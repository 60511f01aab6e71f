#pragma once
// Where the portrait game draws in a window: the whole window when it is no wider than the
// widest shape the game is laid out for, else a full-height column of that shape in the middle,
// the sides left to the backdrop. Pixel boxes, bottom-left origin.
namespace pw {

struct ViewBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ViewBox&) const = default;
};

class GameView {
public:
    static constexpr double kWidestAspect = 9.0 / 16.0;  // width over height

    static ViewBox Fit(int windowWidth, int windowHeight, double widestAspect = kWidestAspect);
};

}  // namespace pw
