#pragma once
// The creation functions game code calls: each starts a tween on the current runtime's
// tween manager and returns its handle for chaining options. Without a runtime they log
// and return an empty handle.
#include <functional>
#include <initializer_list>
#include <span>

#include "engine/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

namespace pw {

class Object;
class Transform;

class Tweens {
public:
    Tweens() = delete;

    // Positions (world, or local to the parent), whole or one axis.
    static TweenHandle Move(Transform* target, const Vec3& end, float duration);
    static TweenHandle MoveX(Transform* target, float end, float duration);
    static TweenHandle MoveY(Transform* target, float end, float duration);
    static TweenHandle MoveZ(Transform* target, float end, float duration);
    static TweenHandle LocalMove(Transform* target, const Vec3& end, float duration);
    static TweenHandle LocalMoveX(Transform* target, float end, float duration);
    static TweenHandle LocalMoveY(Transform* target, float end, float duration);
    static TweenHandle LocalMoveZ(Transform* target, float end, float duration);

    // Rotations to Euler angles in degrees (or by them, in the axis-add modes).
    static TweenHandle Rotate(Transform* target, const Vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform* target, const Vec3& euler, float duration,
                                   RotateMode mode = RotateMode::Fast);
    // Turns the world rotation to face a point; the facing is taken again every frame, so a
    // target that moves meanwhile still ends facing the point. AxisConstraint::Y: yaw only.
    static TweenHandle LookAt(Transform* target, const Vec3& point, float duration,
                              AxisConstraint constraint = AxisConstraint::None, const Vec3& up = Vec3::Up());

    // Local scale, whole, uniform or one axis.
    static TweenHandle Scale(Transform* target, const Vec3& end, float duration);
    static TweenHandle Scale(Transform* target, float uniform, float duration);
    static TweenHandle ScaleX(Transform* target, float end, float duration);
    static TweenHandle ScaleY(Transform* target, float end, float duration);
    static TweenHandle ScaleZ(Transform* target, float end, float duration);

    // Moves to a world position in `jumps` hops of the given height.
    static TweenHandle Jump(Transform* target, const Vec3& end, float height, int jumps, float duration);

    // Follows world points from where the target stands when the tween starts (a first point
    // equal to that position is not repeated). Speed-based: duration is units per second.
    static TweenHandle Path(Transform* target, std::span<const Vec3> points, float duration,
                            PathType type = PathType::Linear);
    static TweenHandle Path(Transform* target, std::initializer_list<Vec3> points, float duration,
                            PathType type = PathType::Linear);

    // Any value through a getter and a setter (UI alpha, anchored positions, fill amounts).
    // The tween dies with `target` when one is given; a null target leaves it unbound.
    static TweenHandle To(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                          float duration);
    static TweenHandle To(Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                          const Vec3& end, float duration);

    // Kills every tween bound to the target: OnKill runs, OnComplete does not unless
    // `complete`, which first sets each end value. Returns how many tweens ended.
    static int KillTweensOf(const Object* target, bool complete = false);
    static int ActiveCount();
};

}  // namespace pw
