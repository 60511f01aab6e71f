#pragma once
// The common part of every racer, the player's and the computer racers': its state, the snowball
// that grows while it runs and shrinks while it fills a bridge, the ball's spin and break, the
// animator, the knock-down and the ball's contacts. Hazards act on racers through it, bridges
// through its BridgeRider part, its own ball through its BallOwner part.
// It also runs the finish run over the end island: stop, kick, the ball down the scoring track.
#include <functional>

#include "engine/InlineFunction.h"
#include "engine/Math.h"
#include "engine/core/Ref.h"
#include "racers/BallOwner.h"

namespace pw {
class Animator;
class Collider;
class MeshRenderer;
class TextMesh;
class TrailRenderer;
class Transform;
}  // namespace pw
class CharacterEvent;
class EmojiControl;
class IslandManager;

class CharacterBase : public BallOwner {
public:
    // Running-size thresholds and timings shared by both kinds of racer.
    static constexpr float kBreakScale = 0.4f;      // a ball shrunk to this or less breaks
    static constexpr float kMaxEffectScale = 6.0f;  // the snow-break effect grows no bigger
    static constexpr float kSnowBreakLife = 1.0f;   // then the effect goes back to its pool
    static constexpr float kDownLift = 0.3f;        // the body lies this far up while down
    static constexpr float kPlayerSoundRange = 30.0f;
    // The finish run over the end island.
    static constexpr float kFinishRunTime = 3.0f;  // to the stop point
    static constexpr float kFinishTurnTime = 0.3f;
    static constexpr float kKickWindUp = 0.5f;     // the ball is pushed ahead, then kicked
    static constexpr float kKickFallback = 2.0f;   // a kick clip that raises no event still kicks
    static constexpr float kTrackSpeed = 10.0f;    // the kicked ball, units per second
    static constexpr float kBallStopScale = 1.5f;  // the rolling ball stops at this size
    static constexpr int kTopScore = 10;           // earns the island's big firework
    static constexpr int kCoinsPerPoint = 100;

    pw::Ref<pw::Transform> objSnowRotate;
    pw::Ref<pw::Transform> transSnowTop;
    pw::Ref<pw::MeshRenderer> mesh;
    pw::Ref<pw::TextMesh> txtName;
    pw::Ref<CharacterEvent> charEvent;
    float speed = 5;
    float speedSnow = 1;
    float speedSnowEnd = 1;
    float timeCreateSnow = 0.5f;
    bool isBooster = false;
    bool isBounce = false;
    int curStage = 0;
    pw::Ref<IslandManager> currentIsland;
    float maxScale = 10;
    float timeRun = 0;
    pw::Ref<pw::TrailRenderer> objTrail;
    float curSpeed = 0;
    bool isRaceOver = false;
    pw::Ref<pw::Transform> transCam;
    pw::Ref<EmojiControl> emojiControl;
    float tmpScale = 0;
    float scale_ = 0;
    float buffSnowSpeed_ = 0;

    // --- Overridden by the two kinds of racer ---
    void GetHit(pw::Transform* chaseTarget, bool isSound) override;
    void SetStage(int stage) override;
    virtual void EndGame(bool isLogEvent);
    void ResetMove() override {}
    void SnowBallBreak() override;
    bool DegSizeSnowBall(float size) override;

    void ScaleBall();
    void SnowBallBounce();
    void SnowballPause() override;
    void SetDefaultSnowSize(int sizeBase);
    float GetSnowSize() const;
    float BallSize() const override;
    bool CheckPlayerBehind() const override;
    void SetAnim(CharacterStage stage) { animStage = stage; }
    void OnKick() override;
    // The body meets a hazard ("Animal", "RainbowBoss", "Trap", "SnowBullet"): knocked down, and a
    // thrown snowball breaks. Returns false for any other collider.
    bool TouchHazard(pw::Collider& other);
    void ShowSad() override;
    void ShowHappy(bool isLock) override;

    void LateUpdate() override;

protected:
    // The steps of a knock-down both racers share, in the order they take them.
    bool CanBeHit() const;
    // Out of the match's target list for a while (re-added by the match controller).
    void LeaveTargetList(float seconds);
    // Lies down and loses the ball.
    void LieDown();
    // After the delay: stands up facing as before, then finish.
    void ScheduleRecovery(float after, pw::InlineFunction<void(), 32> finish);
    // The shared shrink step; true when the ball broke.
    bool ShrinkBall(float size);
    void SetTrailDrawing(bool on);
    void SyncAnimator();
    int StageValue(CharacterStage stage) const;
    virtual int IceAutoStageValue() const;
    void SetStageParameter(int value);

    // The finish run: onto the end island, stop and kick, then the reward.
    pw::Sequence EndGameBeginSequence(bool isLogEvent);
    pw::Sequence ScaleBallSequence();
    pw::Sequence EndGameSequence(bool isLogEvent);
    pw::Sequence GetScoreSnowSequence();

private:
    void RollBallDownTrack(IslandManager& island);
    void SpawnFireworks(pw::Vec3 at) const;
    bool isKicked_ = false;
    bool endedWhilePlaying_ = false;
};
