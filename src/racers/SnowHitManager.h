#pragma once
// Snow thrown up by a big rolling ball: while the racer's ball is larger than 2 and spinning,
// short bursts of 2 to 4 snow puffs appear on the upper half of the ball's surface. Purely
// visual. Each puff goes back to its pool 1 s after it appears.
#include <array>

#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace pw {
class GameObject;
struct Template;
class Transform;
}  // namespace pw
class CharacterBase;

class SnowHitManager : public pw::Component {
public:
    static constexpr float kMinBall = 2.0f;    // a ball this size or smaller throws no snow
    static constexpr float kGateWait = 0.25f;  // between checks, and after each burst
    static constexpr float kPuffGap = 0.025f;  // between the puffs of a burst
    static constexpr float kPuffLife = 1.0f;
    static constexpr float kMinPuffScale = 0.7f, kMaxPuffScale = 1.25f;
    static constexpr int kMinBurst = 2, kMaxBurst = 4;
    // Puffs made for each racer before a match: about the most its bursts keep out at once.
    static constexpr int kPrewarmPuffs = 12;

    pw::Ref<CharacterBase> character;          // its ball's spin gates the effect
    const pw::Template* objSnowHit = nullptr;  // the puff
    pw::Ref<pw::Transform> transParent;        // the ball holder: its local scale x is the ball size
    pw::Ref<pw::Transform> transRoot;          // the ball's centre
    pw::Ref<pw::Transform> transNeo;           // a point on the ball's surface
    float puffEffectScale = 0.4f;              // a puff's particle size at puff scale 1

    // Where a puff for the unit-sphere point u appears on a ball of centre c and radius r: the
    // lower half is mirrored onto the upper half.
    static pw::Vec3 PuffPosition(const pw::Vec3& c, float r, const pw::Vec3& u);
    int livePuffs() const { return live_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Puff {
        pw::Ref<pw::GameObject> object;
        double returnAt = 0;
    };
    static constexpr int kMaxLive = 32;  // far more than 1 s of bursts can make

    bool BallThrowsSnow() const;
    void SpawnPuff();
    void ReturnPuff(int index);
    pw::Sequence SnowHitSequence();

    std::array<Puff, kMaxLive> puffs_{};
    int live_ = 0;
};
