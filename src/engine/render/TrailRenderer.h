#pragma once
// A ribbon left behind a moving object. The point history lives here in a fixed ring, updated
// in LateUpdate from game time, so the trail behaves the same with or without a window.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"

namespace pw {

struct TrailPoint {
    Vec3 position;
    double time = 0;  // game time the point was laid
};

class TrailRenderer : public Component {
public:
    static constexpr int kCapacity = 96;

    float time = 0.6f;  // seconds a point lives
    float startWidth = 0.4f, endWidth = 0.0f;
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0);
    float minVertexDistance = 0.15f;
    bool emitting = true;

    // Oldest first; while it emits, the last point is the object itself (when it has moved
    // off the last laid point).
    int pointCount() const { return count_ + (hasLive_ ? 1 : 0); }
    const TrailPoint& Point(int i) const { return i < count_ ? points_[size_t((head_ + i) % kCapacity)] : live_; }
    // 0 at the newest point, 1 at a point about to expire.
    float AgeFraction(int i, double now) const;
    void Clear() {
        head_ = count_ = 0;
        hasLive_ = false;
    }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Push(const Vec3& p, double t);
    std::array<TrailPoint, kCapacity> points_{};
    int head_ = 0, count_ = 0;
    TrailPoint live_;
    bool hasLive_ = false;
};

}  // namespace pw
