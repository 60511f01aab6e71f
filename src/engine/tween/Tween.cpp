/*
 * Computes and writes the values of one tween, from its set-up to its last loop. An Init call
 * stores the kind, the target and the end as given; Begin then reads the target and derives the
 * start, end and change, so options such as relative must be set before it. After that ApplyAt
 * eases the loop time and Apply hands it to the writer for the kind, while NextLoop moves the
 * range on between loops when they are incremental. Rotations, look-ats and oriented paths share
 * startQ_ and endQ_, with endQ_ also serving as the last good facing.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace pw {

namespace {

float& Axis(Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
float AxisOf(const Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// The exact end at e == 1, so a tween lands on its end value and not a rounding away.
Vec3 Mix(const Vec3& start, const Vec3& end, const Vec3& change, float e) {
    return e == 1.0f ? end : start + change * e;
}

Quat Turn(const Quat& from, const Quat& to, float e) { return e == 1.0f ? to : glm::slerp(from, to, e); }

}  // namespace

// ---------------------------------------------------------------- set-up

void Tween::Bind(TweenKind kind, Object* target) {
    kind_ = kind;
    // Remembered apart from the reference, so that TargetAlive can tell a tween made without an
    // object, which keeps running, from one whose object has been destroyed.
    hasTarget_ = target != nullptr;
    target_ = target;
}

void Tween::InitVector(TweenKind kind, Transform* target, const Vec3& end, uint8_t axisMask) {
    Bind(kind, target);
    input_ = end;
    axisMask_ = axisMask;
}

void Tween::InitRotation(TweenKind kind, Transform* target, const Vec3& eulerDegrees, RotateMode mode) {
    Bind(kind, target);
    input_ = eulerDegrees;
    rotateMode_ = mode;
}

void Tween::InitLookAt(Transform* target, const Vec3& point, AxisConstraint constraint, const Vec3& upAxis) {
    Bind(TweenKind::LookAt, target);
    input_ = point;
    lookConstraint_ = constraint;
    up = upAxis;
}

void Tween::InitJump(Transform* target, const Vec3& end, float power, int jumps) {
    Bind(TweenKind::Jump, target);
    input_ = end;
    jumpPower_ = power;
    // At least one hop: with zero the phase in ApplyJump would stay at 0 and the arc would be
    // flat.
    jumps_ = std::max(jumps, 1);
}

void Tween::InitPath(Transform* target, std::span<const Vec3> points, PathType type) {
    Bind(TweenKind::Path, target);
    path_.SetWaypoints(points, type);
}

void Tween::InitFloat(Object* target, std::function<float()> get, std::function<void(float)> set, float end) {
    Bind(TweenKind::Float, target);
    getFloat_ = std::move(get);
    setFloat_ = std::move(set);
    // A float travels in x with y and z at zero, so it shares the vector code for start, change
    // and loops.
    input_ = {end, 0, 0};
}

void Tween::InitValue(Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                      const Vec3& end) {
    Bind(TweenKind::Vector, target);
    getVector_ = std::move(get);
    setVector_ = std::move(set);
    input_ = end;
}

void Tween::Reset() {
    // The path is moved out before the whole object is overwritten, then cleared and put back,
    // which is how its storage outlives the reset.
    TweenPath keep = std::move(path_);
    *this = Tween();
    keep.Clear();
    path_ = std::move(keep);
}

// ---------------------------------------------------------------- target access

Transform* Tween::target() const { return static_cast<Transform*>(target_.Get()); }

// Float and Vector kinds go through their getters and never through target(), whose cast is only
// right for a Transform. A missing getter reads as zero.
Vec3 Tween::ReadVector() const {
    switch (kind_) {
        case TweenKind::Position:
        case TweenKind::Jump:
        case TweenKind::Path: return target()->position();
        case TweenKind::LocalPosition: return target()->localPosition();
        case TweenKind::Scale: return target()->localScale();
        case TweenKind::Float: return {getFloat_ ? getFloat_() : 0.0f, 0, 0};
        case TweenKind::Vector: return getVector_ ? getVector_() : Vec3{};
        default: return {};
    }
}

void Tween::WriteVector(const Vec3& v) {
    switch (kind_) {
        case TweenKind::Position:
        case TweenKind::Jump: target()->SetPosition(v); break;
        case TweenKind::LocalPosition: target()->SetLocalPosition(v); break;
        case TweenKind::Scale: target()->SetLocalScale(v); break;
        case TweenKind::Float:
            if (setFloat_) setFloat_(v.x);
            break;
        case TweenKind::Vector:
            if (setVector_) setVector_(v);
            break;
        default: break;
    }
}

Quat Tween::ReadRotation() const {
    return kind_ == TweenKind::LocalRotation ? target()->localRotation() : target()->rotation();
}

void Tween::WriteRotation(const Quat& q) {
    if (kind_ == TweenKind::LocalRotation)
        target()->SetLocalRotation(q);
    else
        target()->SetRotation(q);
}

// ---------------------------------------------------------------- start

void Tween::Begin() {
    if (!TargetAlive()) return;
    switch (kind_) {
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: BeginRotation(); break;
        case TweenKind::LookAt:
            KeepBase(target()->rotation());
            // A relative look-at fixes its point here, from where the target stands at the start;
            // later movement of the target does not shift the point.
            end_ = relative ? target()->position() + input_ : input_;
            break;
        case TweenKind::Path: BeginPath(); break;
        default: BeginVector(); break;
    }
    if (speedBased) {
        // Has to follow the kind's own set-up, as Extent measures the start and end found there.
        // Until now duration held a speed: 10 units at 4 per second become 2.5 seconds, and a
        // speed of zero or less gives a duration of 0. Begin must run once per tween, since a
        // second run would take the 2.5 for a speed.
        const float extent = Extent();
        duration = duration > 0 ? extent / duration : 0;
    }
}

void Tween::BeginVector() {
    start_ = ReadVector();
    // Axes outside the mask keep end equal to start, so they add nothing to the change or to a
    // speed-based length. From (1, 2, 3) with input (9, 5, 9) and only y in the mask, the end is
    // (1, 5, 3) and the change (0, 3, 0).
    end_ = start_;
    for (int i = 0; i < 3; ++i)
        if (axisMask_ & (1 << i)) Axis(end_, i) = relative ? AxisOf(start_, i) + AxisOf(input_, i) : AxisOf(input_, i);
    change_ = end_ - start_;
}

void Tween::BeginRotation() {
    startQ_ = ReadRotation();
    start_ = QuatToEuler(startQ_);
    switch (rotateMode_) {
        case RotateMode::Fast:
        case RotateMode::FastBeyond360:
            end_ = relative ? start_ + input_ : input_;
            endQ_ = EulerToQuat(end_);
            break;
        case RotateMode::WorldAxisAdd:
            end_ = start_ + input_;
            // Multiplying on the left turns about the fixed axes, on the right (LocalAxisAdd)
            // about the target's own axes as they stand at the start.
            endQ_ = EulerToQuat(input_) * startQ_;
            break;
        case RotateMode::LocalAxisAdd:
            end_ = start_ + input_;
            endQ_ = startQ_ * EulerToQuat(input_);
            break;
    }
    change_ = end_ - start_;
}

void Tween::BeginPath() {
    const Vec3 from = target()->position();
    // Leaves endQ_ at the present rotation, which ApplyPath writes if the path gives no usable
    // heading at first.
    KeepBase(target()->rotation());
    path_.Begin(from, relative ? from : Vec3{});
    pathOffset_ = {};
}

float Tween::Extent() const {
    switch (kind_) {
        case TweenKind::Path: return path_.Length();
        case TweenKind::LookAt: return QuatAngle(startQ_, Face(end_ - target()->position(), lookConstraint_));
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
            // Fast measures the angle between the two rotations. The other modes measure the Euler
            // change, so a turn of 720 degrees about one axis counts in full although it ends
            // where it began.
            return rotateMode_ == RotateMode::Fast ? QuatAngle(startQ_, endQ_) : change_.Magnitude();
        default: return change_.Magnitude();
    }
}

// ---------------------------------------------------------------- progress

void Tween::ApplyAt(float loopTime) {
    // Time is reversed before the ease, so the way back retraces the same values: in loop 1 a loop
    // time of 0.25 is eased as 0.75. The flag is kept for ApplyPath, which has to turn the heading
    // round.
    backwards_ = loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
    Apply(Ease::Evaluate(ease, backwards_ ? 1.0f - loopTime : loopTime));
}

void Tween::NextLoop() {
    ++loopIndex;
    if (loopType != LoopType::Incremental) return;
    switch (kind_) {
        case TweenKind::Path:
            // Each loop shifts the whole path by the distance from its first point to its last, so
            // the next loop begins where this one ended.
            if (!path_.Empty()) pathOffset_ += path_.points().back() - path_.points().front();
            break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: NextRotationLoop(); break;
        case TweenKind::LookAt: break;  // a look-at has nothing to add up
        default:
            // The change stays as it was and the range moves along: 0 to 3 is followed by 3 to 6.
            start_ = end_;
            end_ = end_ + change_;
            break;
    }
}

void Tween::NextRotationLoop() {
    start_ = end_;
    end_ = end_ + change_;
    // Saved before startQ_ is overwritten, because the Fast case needs the old start to work out
    // the turn just made and apply it again: 0 to 90 degrees about one axis is followed by 90 to
    // 180.
    const Quat previousStart = startQ_;
    startQ_ = endQ_;
    switch (rotateMode_) {
        case RotateMode::Fast: endQ_ = endQ_ * glm::inverse(previousStart) * endQ_; break;
        case RotateMode::FastBeyond360: endQ_ = EulerToQuat(end_); break;
        case RotateMode::WorldAxisAdd: endQ_ = EulerToQuat(input_) * startQ_; break;
        case RotateMode::LocalAxisAdd: endQ_ = startQ_ * EulerToQuat(input_); break;
    }
}

void Tween::Apply(float e) {
    if (!TargetAlive()) return;
    switch (kind_) {
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: ApplyRotation(e); break;
        case TweenKind::LookAt: ApplyLookAt(e); break;
        case TweenKind::Jump: ApplyJump(e); break;
        case TweenKind::Path: ApplyPath(e); break;
        default: ApplyVector(e); break;
    }
}

void Tween::ApplyVector(float e) {
    const Vec3 v = Mix(start_, end_, change_, e);
    if (axisMask_ == kAllAxes) {
        WriteVector(v);
        return;
    }
    // A per-axis tween leaves the other axes to whoever else moves them.
    Vec3 current = ReadVector();
    // Only masked axes are replaced in a freshly read value, so changes made elsewhere to the
    // other axes since the last frame survive.
    for (int i = 0; i < 3; ++i)
        if (axisMask_ & (1 << i)) Axis(current, i) = AxisOf(v, i);
    WriteVector(current);
}

void Tween::ApplyRotation(float e) {
    switch (rotateMode_) {
        case RotateMode::Fast: WriteRotation(Turn(startQ_, endQ_, e)); break;
        // Blends the Euler angles and not the quaternions, which is what lets a change of 720
        // degrees show both turns; a quarter of the way it stands at 180.
        case RotateMode::FastBeyond360: WriteRotation(e == 1.0f ? endQ_ : EulerToQuat(start_ + change_ * e)); break;
        case RotateMode::WorldAxisAdd: WriteRotation(e == 1.0f ? endQ_ : EulerToQuat(input_ * e) * startQ_); break;
        case RotateMode::LocalAxisAdd: WriteRotation(e == 1.0f ? endQ_ : startQ_ * EulerToQuat(input_ * e)); break;
    }
}

Quat Tween::Face(const Vec3& direction, AxisConstraint constraint) const {
    switch (constraint) {
        case AxisConstraint::None: return LookRotation(direction, up);
        case AxisConstraint::Y: {
            // Yaw straight from the heading's half angle: no trigonometry, the hot case of
            // racers and animals walking their paths.
            const float len = std::sqrt(direction.x * direction.x + direction.z * direction.z);
            // A heading straight up or down has no yaw, so the last facing is kept.
            if (len < 1e-6f) return endQ_;
            const float c = direction.z / len;
            // The half-angle formulas give the quaternion directly. For a heading of (1, 0, 0), c
            // is 0 and both halves are about 0.707, a turn of 90 degrees; the sign of x picks the
            // side. The clamp to zero guards the roots against c rounding past 1 or -1.
            const float halfCos = std::sqrt(std::max(0.0f, (1 + c) * 0.5f));
            const float halfSin = std::copysign(std::sqrt(std::max(0.0f, (1 - c) * 0.5f)), direction.x);
            return Quat(halfCos, 0, halfSin, 0) * tilt_;
        }
        default: {
            // For X and Z, one Euler angle is taken from the full facing and the other two stay as
            // they were at the start.
            const Vec3 wanted = QuatToEuler(LookRotation(direction, up));
            Vec3 euler = baseEuler_;
            const int axis = constraint == AxisConstraint::X ? 0 : 2;
            Axis(euler, axis) = AxisOf(wanted, axis);
            return EulerToQuat(euler);
        }
    }
}

void Tween::KeepBase(const Quat& rotation) {
    startQ_ = rotation;
    endQ_ = rotation;
    baseEuler_ = QuatToEuler(rotation);
    // Pitch and roll without the yaw; Face multiplies its new yaw on the left of this, so the tilt
    // is applied first and then turned with the heading.
    tilt_ = AngleAxis(baseEuler_.x, Vec3::Right()) * AngleAxis(baseEuler_.z, Vec3::Forward());
}

void Tween::ApplyLookAt(float e) {
    // The direction is taken again every frame, so a target that moves keeps facing the point.
    const Vec3 toPoint = end_ - target()->position();
    // With the target all but on the point there is no direction to take, and endQ_ stays as last
    // set.
    if (toPoint.SqrMagnitude() > 1e-12f) endQ_ = Face(toPoint, lookConstraint_);
    target()->SetRotation(Turn(startQ_, endQ_, e));
}

void Tween::ApplyJump(float e) {
    const float phase = e * float(jumps_);
    // The fraction of the current hop gives a parabola that is 0 at both ends and jumpPower_ in
    // the middle. With two jumps, e = 0.25 gives phase 0.5 and height power * 4 * 0.25, the top of
    // the first hop; at e = 1 the fraction is 0, so the landing is exact.
    const float hop = phase - std::floor(phase);
    const float height = jumpPower_ * 4.0f * hop * (1.0f - hop);
    target()->SetPosition(Mix(start_, end_, change_, e) + Vec3::Up() * height);
}

void Tween::ApplyPath(float e) {
    // Kept without pathOffset_, as the look-ahead is measured from the path's own points; the
    // offset is added only when the position is written.
    const Vec3 here = path_.Evaluate(e);
    if (!orientToPath) {
        target()->SetPosition(here + pathOffset_);
        return;
    }
    // On the way back of a yoyo the target faces where it now goes.
    const Vec3 ahead = path_.Direction(e, lookAhead, here);
    const Vec3 heading = backwards_ ? -ahead : ahead;
    if (heading.SqrMagnitude() > 1e-12f) endQ_ = Face(heading, pathLock);
    target()->SetPositionAndRotation(here + pathOffset_, endQ_);
}

}  // namespace pw
