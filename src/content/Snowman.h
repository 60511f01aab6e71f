#pragma once
// The snowman on the snow mound of the winter view: a tappable world element that hops and
// wobbles with a cheer when the player taps it.
#include "core/Element.h"
#include "engine/Math.h"

namespace pw {
class Runtime;
}

class Snowman : public Element {
public:
    static constexpr float kWobbleSeconds = 0.9f;
    static constexpr float kHopSeconds = 0.35f;
    static constexpr float kHopHeight = 0.6f;
    static constexpr float kWobbleDegrees = 14.0f;

    int cheers = 0;  // taps so far

    // The mound and the snowman standing on it, at a ground position.
    static Snowman* Build(pw::Runtime& runtime, const pw::Vec3& ground);

    void Awake() override;
    void callback() override;
    void Update() override;

private:
    pw::Vec3 restPosition_{};
    float cheerTime_ = -1;  // seconds into the current cheer, -1 when still
};
