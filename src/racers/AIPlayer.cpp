/*
 * Drives a computer racer through a chain of path tweens. MoveAI takes it round its island to the
 * bridge start, CrossBridge takes it over, and on arrival RefreshMove picks the next leg. Update
 * does not steer: it sets the running stage, trail and model position and grows the ball from
 * timeRun. A hit stops the coroutines and tweens, and the scheduled recovery resets the racer and
 * starts the chain again. While isBlockControl is set, no new leg is planned.
 */
#include "racers/AIPlayer.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "audio/Haptics.h"
#include "audio/SoundController.h"
#include "bridges/ElevatorBridge.h"
#include "bridges/IceSlideBridge.h"
#include "bridges/RayBridge.h"
#include "core/Require.h"
#include "core/Timer.h"
#include "course/Bridge.h"
#include "course/ConnectorManager.h"
#include "course/IslandManager.h"
#include "course/MapManager.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextMesh.h"
#include "match/state/MatchState.h"
#include "racers/PlayerController.h"

namespace {

bool IsRunning(CharacterStage s) {
    return s == CharacterStage::Run0 || s == CharacterStage::Run1 || s == CharacterStage::Run2;
}

}  // namespace

// Level 0 and below use first, which max does not cap. Level 1 gives base + 2 × perLevel, and each
// further level adds one perLevel until max is reached.
float SpeedByLevel::At(int level) const {
    if (level <= 0) return first;
    return std::min(float(level + 1) * perLevel + base, max);
}

// ---------------------------------------------------------------- start

void AIPlayer::Start() {
    path_.reserve(8);  // start, up to three way points and the bridge start
    StartCoroutine(StartSequence());
}

// Collects the names on the other racers' labels, skipping empty ones, so that the pick of a
// random name can take them into account.
std::vector<std::string> AIPlayer::NamesWorn(const MatchState& match) const {
    std::vector<std::string> names;
    for (const pw::Ref<CharacterBase>& racer : match.listAllPlayer) {
        const CharacterBase* other = racer.Get();
        if (other && other != this && other->txtName && !other->txtName->text.empty()) names.push_back(other->txtName->text);
    }
    return names;
}

pw::Sequence AIPlayer::StartSequence() {
    // Runs as its own coroutine, so its random wait does not hold up the setup.
    StartCoroutine(StartEmojiSequence());
    // The match and the map are both dereferenced below, so setup waits until they exist.
    co_await pw::WaitUntil(
        [] { return MatchState::instance && MatchState::instance->isSetupDone && MapManager::instance; });
    MatchState* match = MatchState::instance.Get();
    idCharacter = match->GetIdChar();
    MapManager* map = MapManager::instance.Get();
    // An id past the end of the list keeps the material the mesh already has.
    if (mesh && idCharacter < int(map->listMaterial.size())) mesh->material = map->listMaterial[size_t(idCharacter)];
    // Init passes curStage to SetStage, so it must be set first.
    curStage = 0;
    Init();
    if (txtName) txtName->text = match->humanName.info.GetRandomName(NamesWorn(*match));
    animStage = CharacterStage::Idle;
    co_await pw::WaitUntil([] { return MatchState::instance && MatchState::instance->isGamePlaying; });
    RefreshMove(kFirstMoveDelay);
}

pw::Sequence AIPlayer::StartEmojiSequence() {
    co_await pw::WaitForSeconds{pw::Random::Float(kStartEmojiMin, kStartEmojiMax)};
    ShowHappy(false);
}

// Resets run time, ball, speed and animation, both at the start and after a knock-down. curStage
// is kept, so a recovered racer carries on at the stage it had reached. Movement is not started
// here; callers follow up with RefreshMove.
void AIPlayer::Init() {
    timeRun = 0;
    animStage = CharacterStage::Idle;
    SnowBallBreak();
    SnowBallBounce();
    isCanHit = true;
    isMoveUp = false;
    curSpeed = speedByLevel.At(MatchState::instance ? MatchState::instance->level : 0);
    SetStage(curStage);
}

// ---------------------------------------------------------------- moves

Bridge* AIPlayer::ConnectorAt(int stage) const {
    ConnectorManager* connectors = Require<ConnectorManager>();
    return connectors ? connectors->GetConnector(stage, idCharacter) : nullptr;
}

bool AIPlayer::IsIce(const Bridge& bridge) {
    return bridge.type == BridgeType::Ice || bridge.type == BridgeType::Ice_Auto;
}

// Lies kBeforeBridge short of the bridge along z; crossing runs towards +z and ends kPastBridge
// beyond endPos.
pw::Vec3 AIPlayer::BridgeStart(const Bridge& bridge) {
    return bridge.transform()->position() - pw::Vec3{0, 0, kBeforeBridge};
}

void AIPlayer::RefreshMove(float delay) {
    if (isBlockControl) return;
    RandomSlideStage();
    SnowBallBounce();
    if (!isInBridge) {
        MoveAI(delay);
        return;
    }
    // Out of snow on the bridge: back to its start, then round the island again.
    Bridge* connector = Connector();
    if (!connector) return;
    // Ice changes the speed on the way back as well, but the catch-up factor does not apply here.
    const float back = curSpeed * (IsIce(*connector) ? kIceFactor : 1.0f);
    isMoveUp = false;
    const std::array<pw::Vec3, 2> path{transform()->position(), BridgeStart(*connector)};
    FollowPath(path, back, pw::PathType::Linear, 0, [this] { MoveAI(0); }, true);
}

void AIPlayer::MoveAI(float delay) {
    if (isBlockControl) return;
    Bridge* connector = Connector();
    IslandManager* island = currentIsland.Get();
    if (!connector || !island) return;
    RandomSlideStage();
    const int nodes = pw::Random::Int(2, 3);
    const pw::Vec3 start = BridgeStart(*connector);
    island->GetPath(transform()->position(), start, nodes, path_);
    if (isInBridge && path_.size() > 1) path_[1] = start;  // first step back off the bridge
    // The tween below waits for the same delay, so the running animation starts together with the
    // movement.
    if (delay > 0)
        Timer::Schedule(this, delay, [this] { animStage = CharacterStage::Run0; });
    else
        animStage = CharacterStage::Run0;
    // Decided once per round and kept in buffSpeed_, so the crossing that follows uses the same
    // factor.
    buffSpeed_ = CheckPlayerBehind() ? kCatchUp : 1.0f;
    // The island, not the bridge, is captured: the call stays small enough to need no allocation.
    FollowPath(path_, curSpeed * buffSpeed_, pw::PathType::CatmullRom, delay,
               [this, stage = curStage] { CrossBridge(stage); });
}

// Looks the bridge up by the stage captured when the round was planned, so a change of curStage on
// the way does not switch bridges.
void AIPlayer::CrossBridge(int stage) {
    isMoveUp = true;
    Bridge* connector = ConnectorAt(stage);
    IslandManager* island = currentIsland.Get();
    if (!connector || !connector->endPos || !island) return;
    const float legSpeed = curSpeed * (IsIce(*connector) ? kIceFactor : 1.0f) * buffSpeed_;
    const pw::Vec3 past = connector->endPos->position() + pw::Vec3{0, 0, kPastBridge};
    const std::array<pw::Vec3, 2> path{transform()->position(), past};
    // On arrival RefreshMove checks isInBridge: if it is cleared, a new island round starts; if it
    // is still set, the racer walks back.
    FollowPath(path, legSpeed, pw::PathType::Linear, 0, [this] { RefreshMove(0); });
}

void AIPlayer::FollowPath(std::span<const pw::Vec3> path, float pathSpeed, pw::PathType type, float delay,
                          std::function<void()> done, bool refreshAnimator) {
    // Speed-based with linear easing, so pathSpeed is a pace rather than a duration and long and
    // short paths are covered equally fast.
    pw::TweenHandle move = pw::Tweens::Path(transform(), path, pathSpeed, type)
                               .SetSpeedBased()
                               .SetEase(pw::EaseType::Linear)
                               .SetOrientToPath(pw::AxisConstraint::Y)
                               .OnComplete(std::move(done));
    if (delay > 0) move.SetDelay(delay);
    if (refreshAnimator) move.OnUpdate([this] { oldStage = CharacterStage::None; });
}

void AIPlayer::RandomSlideStage() {
    // Halves the whole number drawn, so 1 becomes 0.5.
    if (pw::Animator* a = anim.Get()) a->SetFloat("slide_stage", float(pw::Random::Int(0, 2)) * 0.5f);
}

// ---------------------------------------------------------------- every frame

void AIPlayer::Update() {
    UpdateTrail();
    PlaceModel();
    // Comes after the trail and model updates, so those still run for a blocked or dead racer.
    if (isBlockControl || animStage == CharacterStage::Die) return;
    if (!isInBridge) {
        if (!IsRunning(animStage)) return;
        UpdateRunStage();
    } else if (animStage == CharacterStage::Ice_Move_Auto) {
        // The ball is not scaled on an automatic ice bridge; while moving up, the level reached by
        // timeRun is passed on as the stage parameter.
        if (isMoveUp) SetStageParameter(RunStageValue());
        return;
    }
    // The ball starts once timeRun reaches timeCreateSnow. After that, an active ball keeps being
    // scaled whatever timeRun is.
    if ((objSnow && objSnow->gameObject()->activeSelf()) || timeRun >= timeCreateSnow) ScaleBall();
}

// A free racer off the bridge with no active ball matches neither case, so its trail stays as it
// was.
void AIPlayer::UpdateTrail() {
    if (isInBridge || isBlockControl)
        SetTrailDrawing(false);
    else if (objSnow && objSnow->gameObject()->activeSelf())
        SetTrailDrawing(true);
}

// On a lava bridge the racer rides on top of its ball.
void AIPlayer::PlaceModel() {
    pw::Transform* model = anim ? anim->transform() : nullptr;
    // If the animator sits on the racer's own transform, resetting the local position would move
    // the racer itself.
    if (!model || model == transform()) return;
    if (animStage == CharacterStage::Lava_Move && isInBridge && transSnowTop)
        model->SetPosition(transSnowTop->position());
    else
        model->SetLocalPosition({0, 0, 0});
}

void AIPlayer::UpdateRunStage() {
    if (timeRun <= timeCreateSnow)
        animStage = CharacterStage::Run0;
    else if (timeRun <= kMediumRun)
        animStage = CharacterStage::Run1;
    else
        animStage = CharacterStage::Run2;
    // Added after the stage is chosen, so a limit passed in this frame shows in the next one.
    timeRun += pw::Time::deltaTime();
}

// Uses the same limits as UpdateRunStage, giving 1, 2 and 3 where that gives Run0, Run1 and Run2.
int AIPlayer::RunStageValue() const {
    if (timeRun <= timeCreateSnow) return 1;
    return timeRun <= kMediumRun ? 2 : 3;
}

// ---------------------------------------------------------------- contacts

void AIPlayer::OnTriggerEnter(pw::Collider& other) {
    MatchState* match = MatchState::instance.Get();
    if (!match || !match->isGamePlaying) return;
    const std::string_view tag = other.tag();
    pw::GameObject* go = other.gameObject();
    if (tag == "EndGame") {
        match->SetEndGame(idCharacter, this);
    } else if (tag == "IceBridge") {
        // Only the ice slide is skipped for a blocked racer; elevator and ray bridges are called
        // regardless.
        if (auto* bridge = go->GetComponentInParent<IceSlideBridge>(); bridge && !isBlockControl)
            bridge->OnTriggerCharacter(*this);
    } else if (tag == "Elevator") {
        if (auto* bridge = go->GetComponentInParent<ElevatorBridge>()) bridge->OnStart(*this);
    } else if (tag == "Ray") {
        if (auto* bridge = go->GetComponentInParent<RayBridge>()) bridge->OnTriggerCharacter(*this);
    } else {
        TouchHazard(other);
    }
}

// ---------------------------------------------------------------- knock-down and shrink

void AIPlayer::GetHit(pw::Transform* chaseTarget, bool isSound) {
    if (!CanBeHit()) return;
    if (isSound) FeedbackForHit(chaseTarget);
    LeaveTargetList(kBackInTargets);
    // Without stopping both, the old path would keep moving the fallen racer and its completion
    // would start another leg.
    StopAllCoroutines();
    pw::Tweens::KillTweensOf(transform());
    LieDown();
    ShowSad();
    ScheduleRecovery(kRecovery, [this] {
        // Init makes the racer hittable again and clears its run time before a new route is
        // planned.
        Init();
        RefreshMove(kMoveAfterRecovery);
    });
}

// A knock-down is heard only near the player.
void AIPlayer::FeedbackForHit(const pw::Transform* target) const {
    // Comes before the range test, so the haptic is given at any distance.
    Haptics::LightImpact();
    MatchState* match = MatchState::instance.Get();
    PlayerController* player = match ? match->player.Get() : nullptr;
    if (!target || !player || !SoundController::instance) return;
    if (pw::Vec3::Distance(target->position(), player->transform()->position()) < kPlayerSoundRange)
        SoundController::instance->SoundHit();
}

// When ShrinkBall reports true, the current path is dropped and a new one planned; on a bridge
// that means walking back to its start. The result tells whether any ball is left.
bool AIPlayer::DegSizeSnowBall(float size) {
    if (ShrinkBall(size)) {
        // A blocked racer keeps its tweens, because RefreshMove returns at once for it and would
        // put nothing in their place.
        if (!isBlockControl) pw::Tweens::KillTweensOf(transform());
        RefreshMove(0);
    }
    return tmpScale > 0;
}
