#pragma once
// The small vocabularies tween options are spoken in: loop kinds, rotation modes, axis
// constraints and path shapes.
#include <cstdint>

#include "engine/InlineFunction.h"

namespace pw {

// A tween's start, update, complete or kill call, kept in the tween itself: room for three
// handles (or a std::function), so giving a tween its calls during play allocates nothing.
using TweenCallback = InlineFunction<void(), 48>;

enum class LoopType : uint8_t {
    Restart,     // every loop plays from the start value again
    Yoyo,        // every second loop plays backwards
    Incremental  // every loop continues from where the last one ended
};

enum class RotateMode : uint8_t {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // Euler angles interpolated as given, so 720° about y is two full turns
    WorldAxisAdd,   // the angles are added about the world axes (may pass 360°)
    LocalAxisAdd    // the angles are added about the object's own axes (may pass 360°)
};

// Which rotation axis a look-at or a path orientation may turn about; None means all.
enum class AxisConstraint : uint8_t { None, X, Y, Z };

enum class PathType : uint8_t { Linear, CatmullRom };

}  // namespace pw
