#pragma once
// The player's racer: steered by the joystick while a finger (or a key or stick) is down. It
// moves by translating itself in the joystick's direction, probes the ground ahead so it never
// walks off an island, turns its body smoothly towards the joystick, grows its ball while it
// runs, slides on ice bridges, picks up rewarded boosters, reacts to the triggers it runs into
// and wears the chosen skin. It reports every new island to analytics.
#include <cstdint>

#include "core/PlayerSkin.h"
#include "engine/Math.h"
#include "engine/core/Sequence.h"
#include "racers/CharacterBase.h"

namespace pw {
class AudioSource;
class GameObject;
}  // namespace pw

class PlayerController : public CharacterBase {
public:
    static constexpr float kTurnShare = 0.15f;  // of the angle left, turned per frame
    static constexpr float kIceSlideFactor = 1.25f;
    static constexpr float kBoosterStep = 1.5f;  // step and ball growth while boosting
    static constexpr float kBoosterTime = 15.0f;
    static constexpr float kBoosterLift = 0.2f;
    static constexpr float kBigBallEffect = 4.0f;  // above this ball scale the local effect shows
    static constexpr float kRun1Time = 3.0f;       // running time up to which the ball counts as medium
    static constexpr float kIceAutoRun1Time = 4.0f;
    static constexpr float kProbeLength = 10.0f;
    static constexpr float kMaxStep = 0.75f;       // a step up or down by more is no ground to walk on
    static constexpr float kGrowthMinAxis = 0.2f;  // a smaller push does not roll the ball
    static constexpr float kMoveEpsilon = 1e-5f;
    static constexpr float kHitAdDelay = 1.0f;
    static constexpr float kBackInListAfter = 4.0f;
    static constexpr float kRecoveryAfter = 2.0f;
    static constexpr const char* kBoosterPlacement = "use-booster";

    pw::Ref<pw::GameObject> fx_Booster_Global;
    pw::Ref<pw::GameObject> fx_Booster_Local;
    pw::Ref<pw::Transform> posCheckMove;
    // What knocked the racer down last (a racer, its ball or a hazard), for the bot's report.
    pw::Ref<pw::Transform> lastHitBy;
    // Layers that count as walkable ground; the scene sets the game's ground mask.
    uint32_t maskCheckMove = ~(1u << 2);
    pw::Ref<pw::AudioSource> audio_Walk;
    pw::Vec3 moveDirection_{};
    float moveRotate = 0;
    int oldCurStage = 0;
    bool isCanMove = false;
    int iceMoveId = 0;
    int iceMoveId_old = -1;
    pw::Vec3 disMove_{};
    bool onU = false, onD = false, onL = false, onR = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(pw::Collider& other) override;
    void OnTriggerExit(pw::Collider& other) override;

    void Init();
    void GetHit(pw::Transform* chaseTarget, bool isSound) override;
    void SetStage(int stage) override;
    bool DegSizeSnowBall(float size) override;
    void WearSkin(PlayerSkin skinId);
    // The booster offer's reward.
    void Buff() { SetBuff(); }
    void SetBuff();
    void StopBuff();
    void ShowInterPassStage();
    void EndGameButtonClick() { EndGame(false); }

    // The steering target for a joystick deflection: 0 = up (forward), 90 = right.
    static float TargetAngle(float horizontal, float vertical);
    // One frame of the smooth turn from `from` towards `to`, the short way round.
    static float TurnTowards(float from, float to);
    // On a bridge the racer faces only forward (0) or back (180).
    static float SnapToBridge(float angle);

protected:
    int IceAutoStageValue() const override;

private:
    pw::Sequence StartSequence();
    static pw::Sequence BuffSequence(pw::Ref<PlayerController> self);
    void ReportStage();
    void ShowBoosterEffects();
    void UpdateTrail();
    void PlaceModel();
    void SlideOnIce();
    void Steer(float horizontal, float vertical);
    void Rest();
    void SetRunningStage();
    void RollBall(float dt);
    void StopSpin();
    void ApplyWalls();
    bool IsTouched() const;
    bool OnBridgeIn(CharacterStage stage) const { return isInBridge && animStage == stage; }
    bool OnIce() const { return OnBridgeIn(CharacterStage::Ice_Move) || OnBridgeIn(CharacterStage::Ice_Move_Auto); }
    // Casts the ground probe straight down from `from`; stores the ground height when found.
    bool GroundAt(const pw::Vec3& from);
    pw::Transform* Mover();
    // Moves by `step` when the probe finds ground there; keeps the racer on that ground.
    void MoveIfGround(const pw::Vec3& step);
    int IceAutoStageFor(float yaw) const;

    float groundY_ = 0;
};
