/*
 * Keeps a trail's recent positions in a ring and lists the trail with the renderer while enabled.
 * Each LateUpdate first drops expired points from the head, then either lays a point or lets the
 * live end follow the object.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/RenderWorld.h"

namespace pw {

void TrailRenderer::OnEnable() {
    Clear();
    RenderWorld::Current().trails.Add(this);
}

void TrailRenderer::OnDisable() { RenderWorld::Current().trails.Remove(this); }

float TrailRenderer::AgeFraction(int i, double now) const {
    // A lifetime of zero or less counts as fully aged, which also keeps the division below from
    // dividing by zero.
    if (time <= 0) return 1;
    return std::clamp(float((now - Point(i).time) / time), 0.0f, 1.0f);
}

void TrailRenderer::Push(const Vec3& p, double t) {
    if (count_ == kCapacity) {
        head_ = (head_ + 1) % kCapacity;  // the oldest point gives way
        --count_;
    }
    // The slot wraps: with head_ 95 and count_ 2, the new point goes to (95 + 2) % 96 = 1.
    points_[size_t((head_ + count_) % kCapacity)] = {p, t};
    ++count_;
}

// Only the renderer reads the points, so with none the trail lays nothing.
void TrailRenderer::LateUpdate() {
    if (!RenderWorld::Current().drawn) return;
    const double now = Time::time();
    while (count_ > 0 && now - Point(0).time > time) {
        head_ = (head_ + 1) % kCapacity;
        --count_;
    }
    hasLive_ = false;
    if (!emitting) return;
    const Vec3 pos = transform()->position();
    if (count_ == 0 || Vec3::Distance(Point(count_ - 1).position, pos) >= minVertexDistance) {
        Push(pos, now);
        return;
    }
    // Too close to the last laid point to use up a slot, so this one is overwritten each frame and
    // the ribbon still reaches the object.
    live_ = {pos, now};
    hasLive_ = true;
}

}  // namespace pw
