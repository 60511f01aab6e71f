#pragma once
// What game code keeps of a tween: a slot and an id. Every call does nothing (and the
// queries read false) once the tween has ended, so a kept handle never dangles.
#include <cstdint>
#include <functional>

#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace pw {

class Tween;

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}

    // Options; chain them on the handle a creation function returns. Relative and
    // speed-based take effect when the tween starts (after its delay).
    TweenHandle SetEase(EaseType ease) const;
    TweenHandle SetDelay(float seconds) const;
    // count -1 loops without end.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // true: the tween follows real time, not the time scale.
    TweenHandle SetUpdate(bool ignoreTimeScale) const;
    // The duration argument becomes a speed in units (degrees for rotations) per second.
    TweenHandle SetSpeedBased(bool speedBased = true) const;
    // The end value is an offset from the start value (path points: from the start position).
    TweenHandle SetRelative(bool relative = true) const;
    // Path tweens: turn the target to face along the path, looking `lookAhead` of the path's
    // length ahead; AxisConstraint::Y turns it about the vertical axis only.
    TweenHandle SetOrientToPath(AxisConstraint lock = AxisConstraint::None, float lookAhead = 0.01f,
                                const Vec3& up = Vec3::Up()) const;

    // Callbacks. OnComplete runs after the last loop; OnKill whenever the tween's life ends
    // (completion, Kill, KillTweensOf), after OnComplete. A destroyed target runs neither.
    TweenHandle OnStart(TweenCallback fn) const;
    TweenHandle OnUpdate(TweenCallback fn) const;
    TweenHandle OnComplete(TweenCallback fn) const;
    TweenHandle OnKill(TweenCallback fn) const;

    // complete = true jumps to the end value and runs OnComplete first.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;

    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds per loop; for a speed-based tween known once it has started.
    float Duration() const;

private:
    Tween* Resolve() const;

    uint32_t slot_ = 0;
    uint64_t id_ = 0;
};

}  // namespace pw
