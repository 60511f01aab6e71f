/*
 * Runs a racer's ball, finish and knock-down, with timers, tweens and coroutines handing over to
 * each other. ScaleBall turns timeRun into the ball's size, so code that changes the size has to
 * keep timeRun in step. The finish goes from EndGame through the run to the stop point, the
 * wind-up and OnKick, then down the track until GetScoreSnowSequence hands the score to
 * MatchState. Along the way the steps set animStage, and SyncAnimator passes a changed stage on to
 * the animator in LateUpdate.
 */
#include "racers/CharacterBase.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "audio/SoundController.h"
#include "core/ObjectPool.h"
#include "core/Require.h"
#include "core/Timer.h"
#include "course/IslandManager.h"
#include "course/MapManager.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "match/state/AnimalHazard.h"
#include "match/state/BreakableShot.h"
#include "match/state/MatchState.h"
#include "racers/BallDistance.h"
#include "racers/EmojiControl.h"
#include "racers/ScoreZone.h"

namespace {

bool IsActive(const pw::Transform* t) { return t && t->gameObject()->activeSelf(); }

// Stage values the animator understands.
constexpr int kStageIdle = 0;
constexpr int kStageDown = 5;
constexpr int kStageKick = 6;
constexpr int kStageIce = 7;
constexpr int kStageJump = 8;
constexpr int kStageBooster = 12;

}  // namespace

// ---------------------------------------------------------------- ball

void CharacterBase::ScaleBall() {
    // isBounce marks a spin already under way, so repeated calls neither restart the tween nor
    // reset the ball's rotation.
    if (!isBounce) {
        SnowBallBounce();
        SetTrailDrawing(true);
    }
    buffSnowSpeed_ = CheckPlayerBehind() ? 2.0f : 1.0f;
    // On a bridge the ball keeps the size it has; only the spin, the trail and the speed factor
    // are handled before this point.
    if (isInBridge || !objSnow) return;
    if (snowModel) snowModel->SetLocalPosition({0, 0, 0});
    objSnow->gameObject()->SetActive(true);
    // Size is recomputed from the accumulated time, not added to: where timeRun * speedSnow is 1.5
    // the scale is 2.5, or 4 with the factor of 2, capped at maxScale.
    scale_ = std::min(timeRun * speedSnow * buffSnowSpeed_ + 1.0f, maxScale);
    objSnow->SetLocalScale({scale_, scale_, scale_});
}

// Leaves the ball as it is, so the loop in GetScoreSnowSequence needs the scale lowered elsewhere,
// for instance by SnowBallBreak at the track's end.
bool CharacterBase::DegSizeSnowBall(float) { return false; }

// Takes `size` off the ball's scale, stopping at zero, and returns true when what is left is at or
// below kBreakScale and the ball breaks.
bool CharacterBase::ShrinkBall(float size) {
    if (!objSnow) return false;
    float s = objSnow->localScale().x - size;
    if (s <= 0) s = 0;
    tmpScale = s;
    // ScaleBall derives the size from timeRun, so without this the next call would bring back the
    // size from before the cut.
    timeRun = (s - timeCreateSnow) / speedSnow;
    objSnow->SetLocalScale({s, s, s});
    if (s > kBreakScale) return false;
    SnowBallBreak();
    return true;
}

void CharacterBase::SnowBallBreak() {
    // A ball that is already inactive returns here, so a second break in a row spawns no second
    // effect.
    if (!IsActive(objSnow.Get())) return;
    SetTrailDrawing(false);
    MatchState* match = MatchState::instance.Get();
    if (match && match->fx_SnowBreak && objSnowRotate) {
        // Read before the scale is zeroed below, so the effect matches the ball as it was, up to
        // kMaxEffectScale.
        const float effectScale = std::min(objSnow->localScale().x, kMaxEffectScale);
        if (pw::GameObject* fx = ObjectPool::Spawn(*match->fx_SnowBreak, objSnowRotate->position(), pw::Quat())) {
            fx->transform()->SetLocalScale({effectScale, effectScale, effectScale});
            pw::Ref<pw::GameObject> effect = fx;
            Timer::Schedule(this, kSnowBreakLife, [effect] {
                if (effect) ObjectPool::Return(effect.Get());
            });
        }
    }
    // Clearing the flag makes the next ScaleBall start the spin and the trail again; timeRun at
    // zero, set below, makes the new ball begin at scale 1.
    isBounce = false;
    if (objSnowRotate) pw::Tweens::KillTweensOf(objSnowRotate.Get());
    objSnow->SetLocalRotation(pw::Quat());
    objSnow->SetLocalScale({0, 0, 0});
    if (objSnowRotate) objSnowRotate->SetLocalRotation(pw::Quat());
    objSnow->gameObject()->SetActive(false);
    timeRun = 0;
    objSnow->SetLocalPosition({0, 0, 0.3f});
}

void CharacterBase::SnowBallBounce() {
    if (!objSnowRotate) return;
    // Old tweens are killed first so that two spins never run on the same object.
    pw::Tweens::KillTweensOf(objSnowRotate.Get());
    isBounce = true;
    if (objSnow) objSnow->SetLocalRotation(pw::Quat());
    objSnowRotate->SetLocalRotation(pw::Quat());
    // One full turn about x per second, repeated without end; FastBeyond360 is needed because a
    // plain rotation to 360 degrees would count as no turn at all.
    pw::Tweens::LocalRotate(objSnowRotate.Get(), {360, 0, 0}, 1.0f, pw::RotateMode::FastBeyond360)
        .SetEase(pw::EaseType::Linear)
        .SetLoops(-1, pw::LoopType::Restart);
}

void CharacterBase::SnowballPause() {
    isBounce = false;
    if (objSnowRotate) pw::Tweens::KillTweensOf(objSnowRotate.Get());
}

void CharacterBase::SetDefaultSnowSize(int sizeBase) {
    // The argument counts as growth time, not as a scale: 3 with a speedSnow of 0.5 and a factor
    // of 1 gives a ball of 2.5.
    timeRun = float(sizeBase);
    ScaleBall();
}

float CharacterBase::BallSize() const { return IsActive(objSnow.Get()) ? objSnow->localScale().x : 0.0f; }

float CharacterBase::GetSnowSize() const { return objSnow ? objSnow->localScale().x / maxScale : 0.0f; }

// Racer 0 is never behind, and neither is anyone while there is no match or no known player stage.
bool CharacterBase::CheckPlayerBehind() const {
    if (idCharacter == 0) return false;
    MatchState* match = MatchState::instance.Get();
    const std::optional<int> playerStage = match ? match->PlayerStage() : std::nullopt;
    return playerStage && curStage < *playerStage;
}

void CharacterBase::SetTrailDrawing(bool on) {
    if (pw::TrailRenderer* trail = objTrail.Get()) trail->emitting = on;
}

// ---------------------------------------------------------------- stages

void CharacterBase::SetStage(int stage) {
    curStage = stage;
    MapManager* map = MapManager::instance.Get();
    // An index outside the list still becomes curStage, but currentIsland keeps its earlier value.
    if (map && stage >= 0 && stage < int(map->listIsland.size())) currentIsland = map->listIsland[size_t(stage)].Get();
}

// ---------------------------------------------------------------- finish run

void CharacterBase::EndGame(bool isLogEvent) {
    if (isRaceOver) return;  // the finish trigger and the finish button may both ask
    MapManager* map = Require<MapManager>();
    const int islands = map ? int(map->listIsland.size()) : 0;
    // Moves on to the next island, stopping at the last: with four islands stage 2 becomes 3, and
    // 3 stays 3.
    if (curStage < islands - 1) {
        ++curStage;
        currentIsland = map->listIsland[size_t(curStage)].Get();
    }
    isRaceOver = true;
    MatchState* match = MatchState::instance.Get();
    // Remembered now because the sequence may first wait for a ride to end, and the match can
    // finish during that wait.
    endedWhilePlaying_ = match && match->isGamePlaying;
    StartCoroutine(EndGameBeginSequence(isLogEvent));
}

pw::Sequence CharacterBase::EndGameBeginSequence(bool) {
    if (isBlockControl) co_await pw::WaitWhile([this] { return isBlockControl; });
    MatchState* match = MatchState::instance.Get();
    // A computer racer reached its finish while a ride still carried this racer: its win stands.
    if (endedWhilePlaying_ && !(match && match->isGamePlaying)) co_return;
    isInBridge = false;
    ShowHappy(true);
    if (match) match->isGamePlaying = false;
    isCanHit = false;  // a ball still rolling behind cannot knock the finisher down and spoil the kick
    IslandManager* island = currentIsland.Get();
    pw::Transform* stop = island && !island->listPos.empty() ? island->listPos[0].Get() : nullptr;
    if (!stop) {
        pw::Log::Error("[racers] the end island has no stop point (listPos[0]); the match ends without the finish run");
        if (match) match->SetEndGame(idCharacter, this);
        co_return;
    }
    const pw::Vec3 target = stop->position();
    if (transRotate) pw::Tweens::LookAt(transRotate.Get(), target, kFinishTurnTime);
    // Keeps the ball growing while the move tween below carries the racer to the stop point.
    StartCoroutine(ScaleBallSequence());
    pw::Tweens::Move(transform(), target, kFinishRunTime)
        .SetEase(pw::EaseType::Linear)
        .OnUpdate([this] { animStage = CharacterStage::Run0; })
        .OnComplete([this] {
            // Ends the endless ScaleBallSequence. It has to come before EndGameSequence is
            // started, or it would stop that one too.
            StopAllCoroutines();
            transform()->SetRotation(pw::Quat());
            StartCoroutine(EndGameSequence(false));
        });
}

// Has no end of its own; it runs until StopAllCoroutines is called when the finish run completes.
pw::Sequence CharacterBase::ScaleBallSequence() {
    const pw::WaitForSeconds step{0.015f};
    while (true) {
        timeRun += pw::Time::deltaTime();
        ScaleBall();
        co_await step;
    }
}

pw::Sequence CharacterBase::EndGameSequence(bool) {
    animStage = CharacterStage::Idle;
    if (transRotate) transRotate->SetLocalRotation(pw::Quat());
    if (objSnow) {
        // The ball stays where the push leaves it, and later where its carrier takes it.
        if (auto* keep = objSnow->gameObject()->GetComponent<BallDistance>()) keep->SetEnabled(false);
        pw::Ref<CharacterBase> self = this;
        // kKickWindUp serves as both distance and duration, so the ball moves ahead at one unit
        // per second, and the wait below lasts as long as the push.
        pw::Tweens::LocalMoveZ(objSnow.Get(), objSnow->localPosition().z + kKickWindUp, kKickWindUp)
            .SetEase(pw::EaseType::Linear)
            .OnComplete([self] {
                if (self) self->SnowballPause();
            });
    }
    co_await pw::WaitForSeconds{kKickWindUp};
    animStage = CharacterStage::Kick;
    co_await pw::WaitForSeconds{kKickFallback};
    // The kick clip's event normally calls OnKick; if it has not done so within kKickFallback
    // seconds, the kick happens here so the finish cannot stall.
    if (!isKicked_) OnKick();
}

// Reached from the clip's event or from the fallback, whichever comes first. isKicked_ lets just
// one through, and it is set after the other checks, so a call refused for a missing island or
// ball does not use up the kick.
void CharacterBase::OnKick() {
    IslandManager* island = currentIsland.Get();
    if (!isRaceOver || isKicked_ || !island || !objSnow) return;
    isKicked_ = true;
    ShowHappy(true);
    RollBallDownTrack(*island);
}

namespace {

// Collects positions from the half-open range [from, to), clamped to the list and skipping empty
// entries. With five points, 0 to 2 gives the first two, and 2 to size_t(-1) gives the other
// three.
std::vector<pw::Vec3> TrackPoints(const IslandManager* island, size_t from, size_t to) {
    std::vector<pw::Vec3> points;
    if (!island) return points;
    to = std::min(to, island->listPathEndgame.size());
    for (size_t i = from; i < to; ++i)
        if (pw::Transform* t = island->listPathEndgame[i].Get()) points.push_back(t->position());
    return points;
}

pw::TweenHandle RollAlong(pw::Transform* carrier, const std::vector<pw::Vec3>& points) {
    return pw::Tweens::Path(carrier, std::span<const pw::Vec3>(points), CharacterBase::kTrackSpeed,
                            pw::PathType::Linear)
        .SetSpeedBased()
        .SetEase(pw::EaseType::Linear);
}

}  // namespace

// The ball leaves the racer on a carrier that takes the camera along: a short first leg, then
// the long leg over the score zones while the ball shrinks.
void CharacterBase::RollBallDownTrack(IslandManager& island) {
    pw::Runtime* runtime = pw::Runtime::Current();
    if (!runtime) return;
    pw::Transform* carrier = runtime->CreateObject("BallCarrier")->transform();
    // Placed on the ball before the ball and the camera are attached; both keep their world
    // positions, so nothing jumps when the roll begins.
    carrier->SetPosition(objSnow->position());
    objSnow->SetParent(carrier, true);
    if (pw::Camera* cam = pw::Camera::main()) cam->transform()->SetParent(carrier, true);
    // The wind-up ended with SnowballPause, so the spin has to be started again for the roll.
    SnowBallBounce();
    // The callbacks hold Refs and test them, since the racer, island or carrier may be gone by the
    // time a leg ends.
    pw::Ref<CharacterBase> self = this;
    pw::Ref<IslandManager> at = &island;
    pw::Ref<pw::Transform> ball = carrier;
    RollAlong(carrier, TrackPoints(&island, 0, 2)).OnComplete([self, at, ball] {
        CharacterBase* racer = self.Get();
        if (!racer || !ball) return;
        std::vector<pw::Vec3> rest = TrackPoints(at.Get(), 2, size_t(-1));
        // The break sets the ball's scale to zero, which also lets the loop in
        // GetScoreSnowSequence finish when the track runs out before the ball does.
        auto atTheEnd = [self] {
            if (!self) return;
            self->SnowballPause();
            self->SnowBallBreak();
        };
        if (rest.empty())
            atTheEnd();
        else
            RollAlong(ball.Get(), rest).OnComplete(atTheEnd);
        racer->StartCoroutine(racer->GetScoreSnowSequence());
    });
}

// Waits in fixed steps until the ball is down to kBallStopScale or gone, then celebrates and ends
// the match with ScoreZone::score * kCoinsPerPoint.
pw::Sequence CharacterBase::GetScoreSnowSequence() {
    const pw::WaitForFixedUpdate step;
    while (objSnow && objSnow->localScale().x > kBallStopScale) {
        DegSizeSnowBall(speedSnowEnd * pw::Time::fixedDeltaTime());
        co_await step;
    }
    SnowballPause();
    // The parent is the carrier, so this halts the roll, and the camera with it, where the ball
    // ran out.
    if (objSnow && objSnow->parent()) pw::Tweens::KillTweensOf(objSnow->parent());
    if (SoundController* sound = SoundController::instance.Get()) sound->PlaySoundOneShot(sound->win);
    IslandManager* island = currentIsland.Get();
    if (ScoreZone::score == kTopScore) {
        if (island && island->FireworkEnd) island->FireworkEnd->gameObject()->SetActive(true);
        co_await pw::WaitForSeconds{2.5f};
    } else {
        SpawnFireworks(objSnow ? objSnow->position() : transform()->position());
        co_await pw::WaitForSeconds{1.0f};
    }
    if (MatchState* match = MatchState::instance.Get())
        match->SetEndGame(idCharacter, this, ScoreZone::score * kCoinsPerPoint);
}

void CharacterBase::SpawnFireworks(pw::Vec3 at) const {
    MatchState* match = MatchState::instance.Get();
    if (!match || !match->fx_firework) return;
    // x is fixed at -1 and 1, and only height and depth come from `at`, so the pair stands either
    // side of x = 0.
    for (float x : {-1.0f, 1.0f})
        if (pw::GameObject* fx = ObjectPool::Spawn(*match->fx_firework, {x, at.y, at.z}, pw::Quat()))
            fx->transform()->SetLocalScale({6, 6, 6});
}

// ---------------------------------------------------------------- knock-down

void CharacterBase::GetHit(pw::Transform*, bool) {}

bool CharacterBase::CanBeHit() const { return animStage != CharacterStage::Die && isCanHit; }

// Takes the racer off listAllPlayer and puts it back after `seconds`. A racer not on the list
// returns early without a timer, so overlapping calls cannot add it twice.
void CharacterBase::LeaveTargetList(float seconds) {
    MatchState* match = MatchState::instance.Get();
    if (!match) return;
    auto& list = match->listAllPlayer;
    auto it =
        std::find_if(list.begin(), list.end(), [this](const pw::Ref<CharacterBase>& r) { return r.Get() == this; });
    if (it == list.end()) return;
    list.erase(it);
    pw::Ref<CharacterBase> self = this;
    pw::Ref<MatchState> owner = match;
    // On the match controller, so it survives the racer's own stopped steps.
    Timer::Schedule(match, seconds, [self, owner] {
        if (self && owner) owner->listAllPlayer.push_back(self);
    });
}

// Setting the Die stage also makes CanBeHit false, so a racer lying down reports that it cannot be
// hit again.
void CharacterBase::LieDown() {
    if (transRotate) transRotate->SetLocalPosition({0, kDownLift, 0});
    animStage = CharacterStage::Die;
    SnowBallBreak();
}

// Returns true when the tag is one handled here, even if no hit followed, as with an animal that
// can no longer knock anyone down.
bool CharacterBase::TouchHazard(pw::Collider& other) {
    const std::string_view tag = other.tag();
    if (tag == "Animal" || tag == "RainbowBoss") {
        // An animal that a ball already knocked over is on its way out and harms no one.
        const AnimalHazard* animal = other.gameObject()->GetComponentInParent<AnimalHazard>();
        if (animal && animal->CanKnockDown()) GetHit(other.transform(), true);
    } else if (tag == "Trap") {
        GetHit(other.transform(), true);
    } else if (tag == "SnowBullet") {
        GetHit(other.transform(), true);
        pw::Transform* parent = other.transform()->parent();
        if (auto* bullet = parent ? parent->gameObject()->GetComponent<BreakableShot>() : nullptr) bullet->OnBreak();
    } else {
        return false;
    }
    return true;
}

void CharacterBase::ShowSad() {
    if (EmojiControl* e = emojiControl.Get()) e->ShowEmoji(false, false);
}

void CharacterBase::ShowHappy(bool isLock) {
    if (EmojiControl* e = emojiControl.Get()) e->ShowEmoji(true, isLock);
}

// After the delay, stands the body up and then calls `finish`, if one was given. The racer is held
// by a Ref, so nothing happens if it is gone by then.
void CharacterBase::ScheduleRecovery(float after, pw::InlineFunction<void(), 32> finish) {
    pw::Ref<CharacterBase> self = this;
    Timer::Schedule(this, after, [self, finish = std::move(finish)] {
        CharacterBase* c = self.Get();
        if (!c) return;
        if (pw::Transform* body = c->transRotate.Get()) {
            // Only the heading survives: angles of (80, 30, 5) become (0, 30, 0). The zero
            // position takes back the lift from LieDown.
            const float yaw = body->localEulerAngles().y;
            body->SetLocalEulerAngles({0, yaw, 0});
            body->SetLocalPosition({0, 0, 0});
        }
        c->transform()->root()->SetRotation(pw::Quat());
        if (finish) finish();
    });
}

// ---------------------------------------------------------------- animator

void CharacterBase::LateUpdate() { SyncAnimator(); }

void CharacterBase::SyncAnimator() {
    // Works on changes of animStage alone, so isBooster is sampled here only when the stage
    // changes.
    if (animStage == oldStage) return;
    oldStage = animStage;
    // These two stages are recorded as seen but send nothing, so the animator keeps its previous
    // value.
    if (animStage == CharacterStage::None || animStage == CharacterStage::Lava_Move) return;
    if (animStage == CharacterStage::Idle)
        if (pw::Animator* a = anim.Get()) a->Play("Idle");
    SetStageParameter(StageValue(animStage));
}

int CharacterBase::StageValue(CharacterStage stage) const {
    switch (stage) {
        case CharacterStage::Idle:
            return kStageIdle;
        case CharacterStage::Run0:
            // While boosting, the three run stages share one value, the same one that Slide uses.
            return isBooster ? kStageBooster : 1;
        case CharacterStage::Run1:
            return isBooster ? kStageBooster : 2;
        case CharacterStage::Run2:
            return isBooster ? kStageBooster : 3;
        case CharacterStage::Die:
            return kStageDown;
        case CharacterStage::Kick:
            return kStageKick;
        case CharacterStage::Ice_Move:
            return kStageIce;
        case CharacterStage::Jump:
            return kStageJump;
        case CharacterStage::Ice_Move_Auto:
            return IceAutoStageValue();
        case CharacterStage::Slide:
            return kStageBooster;
        default:
            return kStageIdle;
    }
}

int CharacterBase::IceAutoStageValue() const {
    // fmod keeps the sign, hence the correction below: -30 becomes 330 and gives kStageIce, 450
    // becomes 90 and gives the same, while 45 gives 1.
    float yaw = std::fmod(transform()->eulerAngles().y, 360.0f);
    if (yaw < 0) yaw += 360.0f;
    return yaw < 90.0f ? 1 : kStageIce;
}

void CharacterBase::SetStageParameter(int value) {
    if (pw::Animator* a = anim.Get()) a->SetInteger("stage", value);
}
