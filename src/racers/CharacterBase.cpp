#include "racers/CharacterBase.h"

#include <algorithm>
#include <cmath>

#include "core/ObjectPool.h"
#include "core/Timer.h"
#include "course/IsLandManager.h"
#include "course/MapManager.h"
#include "match/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/Tweens.h"
#include "racers/EmojiControl.h"
#include "racers/PlayerController.h"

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
    if (!_isBounce) {
        SnowBallBonce();
        SetTrailDrawing(true);
    }
    _buffSnowSpeed = CheckPlayerBehind() ? 2.0f : 1.0f;
    if (_isInBridge || !objSnow) return;
    if (snowModel) snowModel->SetLocalPosition({0, 0, 0});
    objSnow->gameObject()->SetActive(true);
    _scale = std::min(_timeRun * speedSnow * _buffSnowSpeed + 1.0f, maxScale);
    objSnow->SetLocalScale({_scale, _scale, _scale});
}

bool CharacterBase::DegSizeSnowBall(float) { return false; }

bool CharacterBase::ShrinkBall(float size) {
    if (!objSnow) return false;
    float s = objSnow->localScale().x - size;
    if (s <= 0) s = 0;
    _tmpScale = s;
    _timeRun = (s - timeCreateSnow) / speedSnow;
    objSnow->SetLocalScale({s, s, s});
    if (s > kBreakScale) return false;
    SnowBallBreak();
    return true;
}

void CharacterBase::SnowBallBreak() {
    if (!IsActive(objSnow.Get())) return;
    SetTrailDrawing(false);
    GameManager* match = GameManager::ins.Get();
    if (match && match->fx_SnowBreak && objSnowRotate) {
        const float effectScale = std::min(objSnow->localScale().x, kMaxEffectScale);
        if (pw::GameObject* fx = ObjectPool::Spawn(*match->fx_SnowBreak, objSnowRotate->position(), pw::Quat())) {
            fx->transform()->SetLocalScale({effectScale, effectScale, effectScale});
            pw::Ref<pw::GameObject> effect = fx;
            Timer::Schedule(this, 1.0f, [effect] {
                if (effect) pw::Object::Destroy(effect.Get());
            });
        }
    }
    _isBounce = false;
    if (objSnowRotate) pw::Tweens::KillTweensOf(objSnowRotate.Get());
    objSnow->SetLocalRotation(pw::Quat());
    objSnow->SetLocalScale({0, 0, 0});
    if (objSnowRotate) objSnowRotate->SetLocalRotation(pw::Quat());
    objSnow->gameObject()->SetActive(false);
    _timeRun = 0;
    objSnow->SetLocalPosition({0, 0, 0.3f});
}

void CharacterBase::SnowBallBonce() {
    if (!objSnowRotate) return;
    pw::Tweens::KillTweensOf(objSnowRotate.Get());
    _isBounce = true;
    if (objSnow) objSnow->SetLocalRotation(pw::Quat());
    objSnowRotate->SetLocalRotation(pw::Quat());
    pw::Tweens::LocalRotate(objSnowRotate.Get(), {360, 0, 0}, 1.0f, pw::RotateMode::FastBeyond360)
        .SetEase(pw::EaseType::Linear)
        .SetLoops(-1, pw::LoopType::Restart);
}

void CharacterBase::SnowballPause() {
    _isBounce = false;
    if (objSnowRotate) pw::Tweens::KillTweensOf(objSnowRotate.Get());
}

void CharacterBase::SetDefaultSnowSize(int sizeBase) {
    _timeRun = float(sizeBase);
    ScaleBall();
}

float CharacterBase::BallSize() const { return IsActive(objSnow.Get()) ? objSnow->localScale().x : 0.0f; }

float CharacterBase::GetSnowSize() const { return objSnow ? objSnow->localScale().x / maxScale : 0.0f; }

bool CharacterBase::CheckPlayerBehind() const {
    if (idCharacter == 0) return false;
    GameManager* match = GameManager::ins.Get();
    PlayerController* player = match ? match->player.Get() : nullptr;
    return player && curStage < player->curStage;
}

void CharacterBase::SetTrailDrawing(bool on) {
    if (pw::TrailRenderer* trail = objTrail.Get()) trail->emitting = on;
}

// ---------------------------------------------------------------- stages

void CharacterBase::SetStage(int stage) {
    curStage = stage;
    MapManager* map = MapManager::ins.Get();
    if (map && stage >= 0 && stage < int(map->listIsland.size())) _mainIsland = map->listIsland[size_t(stage)].Get();
}

void CharacterBase::EndGame(bool) {}

// ---------------------------------------------------------------- knock-down

void CharacterBase::GetHit(pw::Transform*, bool) {}

bool CharacterBase::CanBeHit() const { return _stage != CharacterStage::Die && isCanHit; }

void CharacterBase::LeaveTargetList(float seconds) {
    GameManager* match = GameManager::ins.Get();
    if (!match) return;
    auto& list = match->listAllPlayer;
    auto it = std::find_if(list.begin(), list.end(), [this](const pw::Ref<CharacterBase>& r) { return r.Get() == this; });
    if (it == list.end()) return;
    list.erase(it);
    pw::Ref<CharacterBase> self = this;
    pw::Ref<GameManager> owner = match;
    // On the match controller, so it survives the racer's own stopped steps.
    Timer::Schedule(match, seconds, [self, owner] {
        if (self && owner) owner->listAllPlayer.push_back(self);
    });
}

void CharacterBase::LieDown() {
    if (transRotate) transRotate->SetLocalPosition({0, kDownLift, 0});
    _stage = CharacterStage::Die;
    SnowBallBreak();
}

void CharacterBase::ShowSad() {
    if (EmojiControl* e = emojiControl.Get()) e->ShowEmoji(false, false);
}

void CharacterBase::ShowHappy(bool isLock) {
    if (EmojiControl* e = emojiControl.Get()) e->ShowEmoji(true, isLock);
}

void CharacterBase::ScheduleRecovery(float after, std::function<void()> finish) {
    pw::Ref<CharacterBase> self = this;
    Timer::Schedule(this, after, [self, finish = std::move(finish)] {
        CharacterBase* c = self.Get();
        if (!c) return;
        if (pw::Transform* body = c->transRotate.Get()) {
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
    if (_stage == _oldstage) return;
    _oldstage = _stage;
    if (_stage == CharacterStage::None || _stage == CharacterStage::Lava_Move) return;
    if (_stage == CharacterStage::Idle)
        if (pw::Animator* a = anim.Get()) a->Play("Idle");
    SetStageParameter(StageValue(_stage));
}

int CharacterBase::StageValue(CharacterStage stage) const {
    switch (stage) {
    case CharacterStage::Idle: return kStageIdle;
    case CharacterStage::Run0: return isBooster ? kStageBooster : 1;
    case CharacterStage::Run1: return isBooster ? kStageBooster : 2;
    case CharacterStage::Run2: return isBooster ? kStageBooster : 3;
    case CharacterStage::Die: return kStageDown;
    case CharacterStage::Kick: return kStageKick;
    case CharacterStage::Ice_Move: return kStageIce;
    case CharacterStage::Jump: return kStageJump;
    case CharacterStage::Ice_Move_Auto: return IceAutoStageValue();
    case CharacterStage::Slide: return kStageBooster;
    default: return kStageIdle;
    }
}

int CharacterBase::IceAutoStageValue() const {
    float yaw = std::fmod(transform()->eulerAngles().y, 360.0f);
    if (yaw < 0) yaw += 360.0f;
    return yaw < 90.0f ? 1 : kStageIce;
}

void CharacterBase::SetStageParameter(int value) {
    if (pw::Animator* a = anim.Get()) a->SetInteger("stage", value);
}
