#include "racers/AIPlayer.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "audio/Haptics.h"
#include "audio/SoundController.h"
#include "bridges/Bridge_Elevator.h"
#include "bridges/Bridge_IceLand.h"
#include "bridges/Bridge_Ray.h"
#include "core/Require.h"
#include "core/Timer.h"
#include "course/Bridge.h"
#include "course/ConnectorManager.h"
#include "course/IsLandManager.h"
#include "course/MapManager.h"
#include "match/state/MatchState.h"
#include "platform/Random.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextMesh.h"
#include "racers/PlayerController.h"

namespace {

bool IsRunning(CharacterStage s) {
    return s == CharacterStage::Run0 || s == CharacterStage::Run1 || s == CharacterStage::Run2;
}

}  // namespace

float SpeedByLevel::At(int level) const {
    if (level <= 0) return first;
    return std::min(float(level + 1) * perLevel + base, max);
}

// ---------------------------------------------------------------- start

void AIPlayer::Start() {
    path_.reserve(8);  // start, up to three way points and the bridge start
    StartCoroutine(ie_Start());
}

std::vector<std::string> AIPlayer::NamesWorn(const MatchState& match) const {
    std::vector<std::string> names;
    for (const pw::Ref<CharacterBase>& racer : match.listAllPlayer) {
        const CharacterBase* other = racer.Get();
        if (other && other != this && other->txtName && !other->txtName->text.empty()) names.push_back(other->txtName->text);
    }
    return names;
}

pw::Sequence AIPlayer::ie_Start() {
    StartCoroutine(ie_StartEmoji());
    co_await pw::WaitUntil([] { return MatchState::ins && MatchState::ins->isSetupDone && MapManager::ins; });
    MatchState* match = MatchState::ins.Get();
    idCharacter = match->GetIdChar();
    MapManager* map = MapManager::ins.Get();
    if (mesh && idCharacter < int(map->listMaterial.size())) mesh->material = map->listMaterial[size_t(idCharacter)];
    curStage = 0;
    Init();
    if (txtName) txtName->text = match->humanName.info.GetRandomName(NamesWorn(*match));
    _stage = CharacterStage::Idle;
    co_await pw::WaitUntil([] { return MatchState::ins && MatchState::ins->isGamePlaying; });
    RefreshMove(kFirstMoveDelay);
}

pw::Sequence AIPlayer::ie_StartEmoji() {
    co_await pw::WaitForSeconds{pw::Random::Float(kStartEmojiMin, kStartEmojiMax)};
    ShowHappy(false);
}

void AIPlayer::Init() {
    _timeRun = 0;
    _stage = CharacterStage::Idle;
    SnowBallBreak();
    SnowBallBonce();
    isCanHit = true;
    _isMoveUp = false;
    _curSpeed = speedByLevel.At(MatchState::ins ? MatchState::ins->level : 0);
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

pw::Vec3 AIPlayer::BridgeStart(const Bridge& bridge) {
    return bridge.transform()->position() - pw::Vec3{0, 0, kBeforeBridge};
}

void AIPlayer::RefreshMove(float delay) {
    if (isBlockControl) return;
    RandomSlideStage();
    SnowBallBonce();
    if (!_isInBridge) {
        MoveAI(delay);
        return;
    }
    // Out of snow on the bridge: back to its start, then round the island again.
    Bridge* connector = Connector();
    if (!connector) return;
    const float back = _curSpeed * (IsIce(*connector) ? kIceFactor : 1.0f);
    _isMoveUp = false;
    const std::array<pw::Vec3, 2> path{transform()->position(), BridgeStart(*connector)};
    FollowPath(path, back, pw::PathType::Linear, 0, [this] { MoveAI(0); }, true);
}

void AIPlayer::MoveAI(float delay) {
    if (isBlockControl) return;
    Bridge* connector = Connector();
    IsLandManager* island = _mainIsland.Get();
    if (!connector || !island) return;
    RandomSlideStage();
    const int nodes = pw::Random::Int(2, 3);
    const pw::Vec3 start = BridgeStart(*connector);
    island->GetPath(transform()->position(), start, nodes, path_);
    if (_isInBridge && path_.size() > 1) path_[1] = start;  // first step back off the bridge
    if (delay > 0)
        Timer::Schedule(this, delay, [this] { _stage = CharacterStage::Run0; });
    else
        _stage = CharacterStage::Run0;
    _buffSpeed = CheckPlayerBehind() ? kCatchUp : 1.0f;
    // The island, not the bridge, is captured: the call stays small enough to need no allocation.
    FollowPath(path_, _curSpeed * _buffSpeed, pw::PathType::CatmullRom, delay,
               [this, stage = curStage] { CrossBridge(stage); });
}

void AIPlayer::CrossBridge(int stage) {
    _isMoveUp = true;
    Bridge* connector = ConnectorAt(stage);
    IsLandManager* island = _mainIsland.Get();
    if (!connector || !connector->endPos || !island) return;
    const float legSpeed = _curSpeed * (IsIce(*connector) ? kIceFactor : 1.0f) * _buffSpeed;
    const pw::Vec3 past = connector->endPos->position() + pw::Vec3{0, 0, kPastBridge};
    const std::array<pw::Vec3, 2> path{transform()->position(), past};
    FollowPath(path, legSpeed, pw::PathType::Linear, 0, [this] { RefreshMove(0); });
}

void AIPlayer::FollowPath(std::span<const pw::Vec3> path, float pathSpeed, pw::PathType type, float delay,
                          std::function<void()> done, bool refreshAnimator) {
    pw::TweenHandle move = pw::Tweens::Path(transform(), path, pathSpeed, type)
                               .SetSpeedBased()
                               .SetEase(pw::EaseType::Linear)
                               .SetOrientToPath(pw::AxisConstraint::Y)
                               .OnComplete(std::move(done));
    if (delay > 0) move.SetDelay(delay);
    if (refreshAnimator) move.OnUpdate([this] { _oldstage = CharacterStage::None; });
}

void AIPlayer::RandomSlideStage() {
    if (pw::Animator* a = anim.Get()) a->SetFloat("slide_stage", float(pw::Random::Int(0, 2)) * 0.5f);
}

// ---------------------------------------------------------------- every frame

void AIPlayer::Update() {
    UpdateTrail();
    PlaceModel();
    if (isBlockControl || _stage == CharacterStage::Die) return;
    if (!_isInBridge) {
        if (!IsRunning(_stage)) return;
        UpdateRunStage();
    } else if (_stage == CharacterStage::Ice_Move_Auto) {
        if (_isMoveUp) SetStageParameter(RunStageValue());
        return;
    }
    if ((objSnow && objSnow->gameObject()->activeSelf()) || _timeRun >= timeCreateSnow) ScaleBall();
}

void AIPlayer::UpdateTrail() {
    if (_isInBridge || isBlockControl)
        SetTrailDrawing(false);
    else if (objSnow && objSnow->gameObject()->activeSelf())
        SetTrailDrawing(true);
}

// On a lava bridge the racer rides on top of its ball.
void AIPlayer::PlaceModel() {
    pw::Transform* model = anim ? anim->transform() : nullptr;
    if (!model || model == transform()) return;
    if (_stage == CharacterStage::Lava_Move && _isInBridge && transSnowTop)
        model->SetPosition(transSnowTop->position());
    else
        model->SetLocalPosition({0, 0, 0});
}

void AIPlayer::UpdateRunStage() {
    if (_timeRun <= timeCreateSnow)
        _stage = CharacterStage::Run0;
    else if (_timeRun <= kMediumRun)
        _stage = CharacterStage::Run1;
    else
        _stage = CharacterStage::Run2;
    _timeRun += pw::Time::deltaTime();
}

int AIPlayer::RunStageValue() const {
    if (_timeRun <= timeCreateSnow) return 1;
    return _timeRun <= kMediumRun ? 2 : 3;
}

// ---------------------------------------------------------------- contacts

void AIPlayer::OnTriggerEnter(pw::Collider& other) {
    MatchState* match = MatchState::ins.Get();
    if (!match || !match->isGamePlaying) return;
    const std::string_view tag = other.tag();
    pw::GameObject* go = other.gameObject();
    if (tag == "EndGame") {
        match->SetEndGame(idCharacter, this);
    } else if (tag == "IceBridge") {
        if (auto* bridge = go->GetComponentInParent<Bridge_IceLand>(); bridge && !isBlockControl)
            bridge->OnTriggerCharacter(*this);
    } else if (tag == "Elevator") {
        if (auto* bridge = go->GetComponentInParent<Bridge_Elevator>()) bridge->OnStart(*this);
    } else if (tag == "Ray") {
        if (auto* bridge = go->GetComponentInParent<Bridge_Ray>()) bridge->OnTriggerCharacter(*this);
    } else {
        TouchHazard(other);
    }
}

// ---------------------------------------------------------------- knock-down and shrink

void AIPlayer::GetHit(pw::Transform* _target, bool isSound) {
    if (!CanBeHit()) return;
    if (isSound) FeedbackForHit(_target);
    LeaveTargetList(kBackInTargets);
    StopAllCoroutines();
    pw::Tweens::KillTweensOf(transform());
    LieDown();
    ShowSad();
    ScheduleRecovery(kRecovery, [this] {
        Init();
        RefreshMove(kMoveAfterRecovery);
    });
}

// A knock-down is heard only near the player.
void AIPlayer::FeedbackForHit(const pw::Transform* target) const {
    Haptics::LightImpact();
    MatchState* match = MatchState::ins.Get();
    PlayerController* player = match ? match->player.Get() : nullptr;
    if (!target || !player || !SoundController::ins) return;
    if (pw::Vec3::Distance(target->position(), player->transform()->position()) < kPlayerSoundRange)
        SoundController::ins->Sound_Hit();
}

bool AIPlayer::DegSizeSnowBall(float size) {
    if (ShrinkBall(size)) {
        if (!isBlockControl) pw::Tweens::KillTweensOf(transform());
        RefreshMove(0);
    }
    return _tmpScale > 0;
}
