#include "bridges/SnowBridge.h"

#include <algorithm>

#include "bridges/BridgeRider.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

void SnowBridge::OnEnable() {
    if (!isConnector_) Bridge::OnEnable();
    _isTrigger = false;
    if (!endPos || !objLand) return;
    pw::Vec3 span = endPos->position() - objLand->position();
    float length = measureAlongZ_ ? span.z : span.Magnitude();
    if (length <= 0) {
        pw::Log::Error("[bridge] '" + gameObject()->name +
                       "' has its end point behind its deck; place endPos ahead of objLand");
        return;
    }
    _maxSize = length;
    maxScale = length;
    ratioConvert = maxEnergy / length;
}

BridgeRider* SnowBridge::OwnRacer(pw::Collider& other) const {
    if (crossed_ || other.tag() != "Player") return nullptr;
    BridgeRider* racer = other.gameObject()->GetComponentInParent<BridgeRider>();
    return racer && racer->idCharacter == idCharacter ? racer : nullptr;
}

void SnowBridge::OnTriggerEnter(pw::Collider& other) {
    BridgeRider* racer = OwnRacer(other);
    if (!racer) return;
    _isTrigger = true;
    snowBall = racer->objSnow;
    _characterConnect = racer;
    racer->_isInBridge = true;
    if (entryStage_ != CharacterStage::None) racer->_stage = entryStage_;
    if (racer->IsPlayer()) {
        // The player walks straight along the bridge's axis.
        pw::Transform* move = racer->transMove ? racer->transMove.Get() : racer->transform();
        pw::Vec3 p = move->position();
        move->SetPosition({transform()->position().x, p.y, p.z});
    }
}

void SnowBridge::Update() {
    if (!_isTrigger) return;
    Grow();
    AfterGrowth();
}

bool SnowBridge::Grow() {
    BridgeRider* racer = _characterConnect.Get();
    if (!racer || !snowBall || !objLand || _maxSize <= 0) return false;
    pw::Vec3 facing = leadAlongFacing_ && racer->transRotate ? racer->transRotate->forward() : pw::Vec3::Forward();
    _tmpSize = snowBall->position() - objLand->position() + facing * lead_;
    _tmpScale = std::min(_tmpSize.z / _maxSize * maxScale, maxScale);
    if (_tmpScale > maxScale - kEndSnap) _tmpScale = maxScale;
    if (curScale >= _tmpScale) return false;
    if (!racer->DegSizeSnowBall((_tmpScale - curScale) * ratioConvert)) return false;
    curScale = std::min(_tmpScale, _maxSize);
    objLand->SetLocalScale({_sizeScale.x, _sizeScale.y, _sizeScale.z + curScale});
    return true;
}

void SnowBridge::OnTriggerExit(pw::Collider& other) {
    BridgeRider* racer = OwnRacer(other);
    if (!racer) return;
    Leave(*racer);
}

void SnowBridge::Leave(BridgeRider& racer) {
    const bool farEnd = racer.transform()->position().z > transform()->position().z + kFarEndMargin;
    if (isConnector_) {
        _isTrigger = false;
        if (farEnd) {
            SwitchOff();
            racer.SetStage(stepNext);
        }
        racer._isInBridge = false;
        return;
    }
    if (farEnd) {
        SwitchOff();
        racer.SetStage(stepNext);
        racer.ShowHappy(false);
    }
    racer._stage = CharacterStage::Run0;
    racer._oldStage = CharacterStage::None;
    _isTrigger = false;
    racer._isInBridge = false;
}

void SnowBridge::SwitchOff() {
    crossed_ = true;
    if (objLand && objLand->childCount() > 0)
        if (auto* deck = objLand->GetChild(0)->gameObject()->GetComponent<pw::Collider>()) deck->SetEnabled(false);
    if (auto* own = gameObject()->GetComponent<pw::Collider>()) own->SetEnabled(false);
}
