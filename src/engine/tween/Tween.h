#pragma once
// One running tween: what it animates on which target, its options and its progress. The
// manager pools these and drives their lives; game code holds a TweenHandle, never a Tween.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>

#include "engine/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenTypes.h"

namespace pw {

class Transform;

enum class TweenKind : uint8_t { Position, LocalPosition, Rotation, LocalRotation, LookAt, Scale, Jump, Path, Float, Vector };

class Tween {
public:
    static constexpr uint8_t kAllAxes = 0b111;
    enum class State : uint8_t { Free, Waiting, Running, Dead };

    // --- Set up by the creation functions.
    void InitVector(TweenKind kind, Transform* target, const Vec3& end, uint8_t axisMask = kAllAxes);
    void InitRotation(TweenKind kind, Transform* target, const Vec3& eulerDegrees, RotateMode mode);
    void InitLookAt(Transform* target, const Vec3& point, AxisConstraint constraint, const Vec3& up);
    void InitJump(Transform* target, const Vec3& end, float power, int jumps);
    void InitPath(Transform* target, std::span<const Vec3> points, PathType type);
    void InitFloat(Object* target, std::function<float()> get, std::function<void(float)> set, float end);
    void InitValue(Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& end);

    // --- Driven by the manager.
    // False once a bound target has been destroyed.
    bool TargetAlive() const { return !hasTarget_ || target_.Get() != nullptr; }
    bool TargetIs(const Object* object) const { return hasTarget_ && target_.Get() == object; }
    // Reads the start values (and the speed-based duration) from the target.
    void Begin();
    // Writes the value at a point of the current loop (0..1, before the ease).
    void ApplyAt(float loopTime);
    bool IsLastLoop() const { return loops >= 0 && loopIndex >= std::max(loops, 1) - 1; }
    void NextLoop();
    // Back to a blank slot; keeps the path's storage for the next user.
    void Reset();
    // Path storage for a usual path, made ahead of play.
    void ReservePath() { path_.Reserve(TweenPath::kReservedWaypoints); }

    // --- Identity and life.
    uint64_t id = 0;
    State state = State::Free;
    bool paused = false;

    // --- Options.
    EaseType ease = Ease::kDefault;
    float delay = 0;
    float duration = 0;  // seconds, or units per second while speed-based until Begin
    int loops = 1;       // -1: endless
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    bool speedBased = false;
    bool relative = false;
    bool orientToPath = false;
    AxisConstraint pathLock = AxisConstraint::None;
    float lookAhead = 0.01f;
    Vec3 up = Vec3::Up();

    // --- Progress.
    float delayLeft = 0;
    float elapsed = 0;
    int loopIndex = 0;

    TweenCallback onStart, onUpdate, onComplete, onKill;

private:
    Transform* target() const;
    Vec3 ReadVector() const;
    void WriteVector(const Vec3& v);
    Quat ReadRotation() const;
    void WriteRotation(const Quat& q);
    void BeginVector();
    void BeginRotation();
    void BeginPath();
    void NextRotationLoop();
    float Extent() const;
    void Apply(float e);
    void ApplyVector(float e);
    void ApplyRotation(float e);
    void ApplyLookAt(float e);
    void ApplyJump(float e);
    void ApplyPath(float e);
    // The rotation facing `direction` that turns only about the constraint's axis.
    Quat Face(const Vec3& direction, AxisConstraint constraint) const;
    void KeepBase(const Quat& rotation);
    void Bind(TweenKind kind, Object* target);

    TweenKind kind_ = TweenKind::Position;
    Ref<Object> target_;
    bool hasTarget_ = false;
    uint8_t axisMask_ = kAllAxes;
    RotateMode rotateMode_ = RotateMode::Fast;
    AxisConstraint lookConstraint_ = AxisConstraint::None;
    Vec3 input_{};  // the end value as given (an offset while relative)
    Vec3 start_{}, end_{}, change_{};
    Quat startQ_{1, 0, 0, 0}, endQ_{1, 0, 0, 0};
    Vec3 baseEuler_{};  // the start's Euler angles, kept on the axes a constraint locks
    Quat tilt_{1, 0, 0, 0};  // the start's pitch and roll, kept under a yaw-only facing
    float jumpPower_ = 0;
    int jumps_ = 1;
    TweenPath path_;
    Vec3 pathOffset_{};
    bool backwards_ = false;  // playing a yoyo's return loop
    std::function<float()> getFloat_;
    std::function<void(float)> setFloat_;
    std::function<Vec3()> getVector_;
    std::function<void(const Vec3&)> setVector_;
};

}  // namespace pw
