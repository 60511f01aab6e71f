/*
 * Builds tweens for game code in two steps: Start checks the runtime and target and takes a blank
 * tween from the manager, then an Init call on that tween sets what it animates. The handle is
 * filled by Start and returned either way, so a refused call gives back an empty one. From then on
 * the manager's Update drives the tween. No state is kept here.
 */
#include "engine/tween/Tweens.h"

#include "engine/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace pw {

namespace {

constexpr uint8_t kX = 0b001, kY = 0b010, kZ = 0b100, kAll = Tween::kAllAxes;

// Puts the value on one axis and zero on the others: kY with 3 gives (0, 3, 0). The axis must be a
// single bit, as kAll matches none of the three and gives a zero vector.
Vec3 OnAxis(uint8_t axis, float value) {
    return {axis == kX ? value : 0.0f, axis == kY ? value : 0.0f, axis == kZ ? value : 0.0f};
}

// A blank tween on the current runtime, or null (with an empty handle) when there is no
// runtime or the target is missing; a missing target makes the call do nothing.
Tween* Start(Object* target, bool needsTarget, float duration, TweenHandle& handle) {
    handle = {};
    TweenManager* tweens = TweenManager::Current();
    // Checked before the target, so a missing runtime is logged even when the target is missing
    // too. A missing or dead target returns silently.
    if (!tweens) {
        Log::Error("[tween] no frame loop is running; create the frame loop before starting tweens");
        return nullptr;
    }
    // Refusing before Create keeps a pool slot from being taken. A null target passes only when
    // needsTarget is false, while a given target must be alive in either case.
    if ((needsTarget && !target) || (target && !target->IsAlive())) return nullptr;
    Tween& t = tweens->Create(handle);
    // Negative durations become 0, which the manager treats as finished on the last loop.
    t.duration = duration < 0 ? 0 : duration;
    // The tween is already in the running list, so the caller must initialise it at once, before
    // the next Update reaches it. The pointer stays good while the pool grows because the pool is
    // a deque.
    return &t;
}

// Shared by the position and scale calls, which differ only in kind, end vector and axis mask.
TweenHandle StartVector(TweenKind kind, Transform* target, const Vec3& end, uint8_t mask, float duration) {
    TweenHandle h;
    if (Tween* t = Start(target, true, duration, h)) t->InitVector(kind, target, end, mask);
    return h;
}

}  // namespace

TweenHandle Tweens::Move(Transform* target, const Vec3& end, float duration) {
    return StartVector(TweenKind::Position, target, end, kAll, duration);
}

// The mask goes along with the vector because the zeros from OnAxis would otherwise read as real
// end values for y and z.
TweenHandle Tweens::MoveX(Transform* target, float end, float duration) {
    return StartVector(TweenKind::Position, target, OnAxis(kX, end), kX, duration);
}

TweenHandle Tweens::MoveY(Transform* target, float end, float duration) {
    return StartVector(TweenKind::Position, target, OnAxis(kY, end), kY, duration);
}

TweenHandle Tweens::MoveZ(Transform* target, float end, float duration) {
    return StartVector(TweenKind::Position, target, OnAxis(kZ, end), kZ, duration);
}

TweenHandle Tweens::LocalMove(Transform* target, const Vec3& end, float duration) {
    return StartVector(TweenKind::LocalPosition, target, end, kAll, duration);
}

TweenHandle Tweens::LocalMoveX(Transform* target, float end, float duration) {
    return StartVector(TweenKind::LocalPosition, target, OnAxis(kX, end), kX, duration);
}

TweenHandle Tweens::LocalMoveY(Transform* target, float end, float duration) {
    return StartVector(TweenKind::LocalPosition, target, OnAxis(kY, end), kY, duration);
}

TweenHandle Tweens::LocalMoveZ(Transform* target, float end, float duration) {
    return StartVector(TweenKind::LocalPosition, target, OnAxis(kZ, end), kZ, duration);
}

TweenHandle Tweens::Scale(Transform* target, const Vec3& end, float duration) {
    return StartVector(TweenKind::Scale, target, end, kAll, duration);
}

// Passes the full mask, so this sets all three axes to one number, unlike the single-axis calls
// below.
TweenHandle Tweens::Scale(Transform* target, float uniform, float duration) {
    return StartVector(TweenKind::Scale, target, Vec3(uniform, uniform, uniform), kAll, duration);
}

TweenHandle Tweens::ScaleX(Transform* target, float end, float duration) {
    return StartVector(TweenKind::Scale, target, OnAxis(kX, end), kX, duration);
}

TweenHandle Tweens::ScaleY(Transform* target, float end, float duration) {
    return StartVector(TweenKind::Scale, target, OnAxis(kY, end), kY, duration);
}

TweenHandle Tweens::ScaleZ(Transform* target, float end, float duration) {
    return StartVector(TweenKind::Scale, target, OnAxis(kZ, end), kZ, duration);
}


TweenHandle Tweens::Rotate(Transform* target, const Vec3& euler, float duration, RotateMode mode) {
    TweenHandle h;
    if (Tween* t = Start(target, true, duration, h)) t->InitRotation(TweenKind::Rotation, target, euler, mode);
    return h;
}

TweenHandle Tweens::LocalRotate(Transform* target, const Vec3& euler, float duration, RotateMode mode) {
    TweenHandle h;
    if (Tween* t = Start(target, true, duration, h)) t->InitRotation(TweenKind::LocalRotation, target, euler, mode);
    return h;
}

// Hands over the point itself rather than a finished rotation, so the facing can be worked out
// while the tween runs.
TweenHandle Tweens::LookAt(Transform* target, const Vec3& point, float duration, AxisConstraint constraint,
                           const Vec3& up) {
    TweenHandle h;
    if (Tween* t = Start(target, true, duration, h)) t->InitLookAt(target, point, constraint, up);
    return h;
}

TweenHandle Tweens::Jump(Transform* target, const Vec3& end, float height, int jumps, float duration) {
    TweenHandle h;
    if (Tween* t = Start(target, true, duration, h)) t->InitJump(target, end, height, jumps);
    return h;
}

TweenHandle Tweens::Path(Transform* target, std::span<const Vec3> points, float duration, PathType type) {
    TweenHandle h;
    if (Tween* t = Start(target, true, duration, h)) t->InitPath(target, points, type);
    return h;
}

// The span only views the list's array, which lasts until the end of the caller's full expression,
// so it must not be kept beyond this call.
TweenHandle Tweens::Path(Transform* target, std::initializer_list<Vec3> points, float duration, PathType type) {
    return Path(target, std::span<const Vec3>(points.begin(), points.size()), duration, type);
}

// The target is optional here and only ties the tween to an object's life. The getter and setter
// are moved only once a tween exists.
TweenHandle Tweens::To(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
    TweenHandle h;
    if (Tween* t = Start(target, false, duration, h)) t->InitFloat(target, std::move(get), std::move(set), end);
    return h;
}

TweenHandle Tweens::To(Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                       const Vec3& end, float duration) {
    TweenHandle h;
    if (Tween* t = Start(target, false, duration, h)) t->InitValue(target, std::move(get), std::move(set), end);
    return h;
}

// Without a runtime there is nothing to end, so this returns 0 and logs nothing, unlike the
// creation calls.
int Tweens::KillTweensOf(const Object* target, bool complete) {
    TweenManager* tweens = TweenManager::Current();
    return tweens ? tweens->KillTweensOf(target, complete) : 0;
}

int Tweens::ActiveCount() {
    TweenManager* tweens = TweenManager::Current();
    return tweens ? tweens->ActiveCount() : 0;
}

}  // namespace pw
