#pragma once
// A path through waypoints (straight segments or a Catmull-Rom curve, full 3D) with an
// arc-length table of 10 samples per segment, so progress maps to distance travelled.
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/tween/TweenTypes.h"

namespace pw {

class TweenPath {
public:
    static constexpr int kResolution = 10;
    static constexpr size_t kReservedWaypoints = 16;

    // Keeps the waypoints; nothing is measured until Begin.
    void SetWaypoints(std::span<const Vec3> points, PathType type);
    // Storage for paths of up to this many waypoints, so setting and measuring one allocates nothing.
    void Reserve(size_t waypoints);
    // Starts the path at `from` (skipped when the first waypoint is already there), moves the
    // waypoints by `offset` and measures the path.
    void Begin(const Vec3& from, const Vec3& offset = {});
    void Clear();

    float Length() const { return length_; }
    bool Empty() const { return points_.size() < 2; }
    const std::vector<Vec3>& points() const { return points_; }
    // The point at a fraction of the path's length (clamped to 0..1); 1 is the last point exactly.
    Vec3 Evaluate(float fraction) const;
    // The direction of travel at a fraction, looking `lookAhead` of the length ahead;
    // `here` is Evaluate(fraction), which the caller already has.
    Vec3 Direction(float fraction, float lookAhead, const Vec3& here) const;

private:
    Vec3 PointOnSegment(int segment, float t) const;
    Vec3 Control(int index) const;
    int SegmentCount() const { return int(points_.size()) - 1; }

    std::vector<Vec3> waypoints_;
    std::vector<Vec3> points_;
    std::vector<float> table_;  // distance from the start at each sample
    PathType type_ = PathType::Linear;
    float length_ = 0;
};

}  // namespace pw
