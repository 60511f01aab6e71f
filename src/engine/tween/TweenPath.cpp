/*
 * Turns waypoints into a measured curve that can be sampled by distance travelled. SetWaypoints
 * stores the raw points, and Begin builds the real path from them and fills the length table.
 * Evaluate and Direction then read that table, so they need Begin to have run after the latest
 * SetWaypoints.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace pw {

void TweenPath::SetWaypoints(std::span<const Vec3> points, PathType type) {
    // Room for a usual path from the first use on: a pooled tween then keeps its storage for
    // every later path, whichever length it has. Begin runs inside a frame and finds it too.
    Reserve(std::max(points.size(), kReservedWaypoints));
    waypoints_.assign(points.begin(), points.end());
    type_ = type;
    points_.clear();
    table_.clear();
    length_ = 0;
}

void TweenPath::Reserve(size_t waypoints) {
    waypoints_.reserve(waypoints);
    // One extra point for the start that Begin puts in front: 16 waypoints need 17 points and 161
    // table entries.
    points_.reserve(waypoints + 1);
    table_.reserve(waypoints * kResolution + 1);
}

void TweenPath::Begin(const Vec3& from, const Vec3& offset) {
    points_.clear();
    points_.push_back(from);
    for (const Vec3& w : waypoints_) {
        Vec3 p = w + offset;
        // Compared with the last point kept, so waypoints within about 0.0001 units of it are
        // dropped and no segment has zero length.
        if ((p - points_.back()).SqrMagnitude() > 1e-8f) points_.push_back(p);
    }
    table_.clear();
    table_.push_back(0);
    length_ = 0;
    Vec3 previous = points_.front();
    for (int s = 0; s < SegmentCount(); ++s) {
        for (int k = 1; k <= kResolution; ++k) {
            Vec3 p = PointOnSegment(s, float(k) / kResolution);
            length_ += Vec3::Distance(previous, p);
            // Running totals never decrease, which the binary search in Evaluate relies on.
            table_.push_back(length_);
            previous = p;
        }
    }
}

void TweenPath::Clear() {
    waypoints_.clear();
    points_.clear();
    table_.clear();
    length_ = 0;
}

Vec3 TweenPath::Control(int index) const {
    // Open ends are mirrored so the curve leaves and arrives along its end segments.
    const int last = int(points_.size()) - 1;
    // With first points at x = 1 and x = 3 the mirrored one is at x = -1. Needs two points, which
    // any segment has.
    if (index < 0) return points_[0] * 2.0f - points_[1];
    if (index > last) return points_[size_t(last)] * 2.0f - points_[size_t(last - 1)];
    return points_[size_t(index)];
}

Vec3 TweenPath::PointOnSegment(int segment, float t) const {
    const Vec3& p1 = points_[size_t(segment)];
    const Vec3& p2 = points_[size_t(segment + 1)];
    if (type_ == PathType::Linear) return Vec3::Lerp(p1, p2, t);
    Vec3 p0 = Control(segment - 1), p3 = Control(segment + 2);
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vec3 TweenPath::Evaluate(float fraction) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || fraction >= 1) return points_.back();
    if (fraction <= 0) return points_.front();
    const float distance = fraction * length_;
    auto it = std::lower_bound(table_.begin() + 1, table_.end(), distance);
    if (it == table_.end()) return points_.back();
    const size_t i = size_t(it - table_.begin());
    const float span = table_[i] - table_[i - 1];
    const float within = span > 0 ? (distance - table_[i - 1]) / span : 0;
    // With two straight segments of length 5, fraction 0.525 is distance 5.25: i is 11, within is
    // 0.5, sample is 10.5, giving segment 1 at t = 0.05.
    const float sample = float(i - 1) + within;
    const int segment = std::min(int(sample) / kResolution, SegmentCount() - 1);
    return PointOnSegment(segment, sample / kResolution - float(segment));
}

Vec3 TweenPath::Direction(float fraction, float lookAhead, const Vec3& here) const {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction + lookAhead <= 1) return Evaluate(fraction + lookAhead) - here;
    // Near the end there is no room to look ahead, so the last stretch of that length gives the
    // direction. The result is not normalised.
    return Evaluate(1) - Evaluate(1 - lookAhead);
}

}  // namespace pw
