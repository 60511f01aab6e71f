#pragma once
// Where text sits in its rect (or around a 3D label's position): nine positions.
namespace pw {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 left, 0.5 centre, 1 right.
constexpr float TextAnchorX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
// 0 bottom, 0.5 middle, 1 top.
constexpr float TextAnchorY(TextAnchor a) { return 1.0f - float(int(a) / 3) * 0.5f; }

}  // namespace pw
