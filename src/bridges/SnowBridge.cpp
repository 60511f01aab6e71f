/*
 * Grows a bridge deck under the ball its racer pushes. Entering the trigger ties a racer and its
 * ball to this copy, each later frame lengthens the deck as far as the ball has got and the racer
 * can pay, and leaving releases the racer. OnEnable has to measure a positive length first, since
 * Grow does nothing while maxSize_ is zero.
 */
#include "bridges/SnowBridge.h"

#include <algorithm>

#include "bridges/BridgeRider.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

void SnowBridge::OnEnable() {
    if (!isConnector_) Bridge::OnEnable();
    isTriggered = false;
    if (!endPos || !objLand) return;
    pw::Vec3 span = endPos->position() - objLand->position();
    float length = measureAlongZ_ ? span.z : span.Magnitude();
    if (length <= 0) {
        pw::Log::Error("[bridge] '" + gameObject()->name +
                       "' has its end point behind its deck; place endPos ahead of objLand");
        return;
    }
    maxSize_ = length;
    maxScale = length;
    // Snow charged per unit of length: with maxEnergy 20 over a length of 10 the ratio is 2, so
    // growing from 3 to 4.5 costs 3.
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
    isTriggered = true;
    snowBall = racer->objSnow;
    characterConnect_ = racer;
    racer->isInBridge = true;
    if (entryStage_ != CharacterStage::None) racer->animStage = entryStage_;
    if (racer->IsPlayer()) {
        // The player walks straight along the bridge's axis.
        pw::Transform* move = racer->transMove ? racer->transMove.Get() : racer->transform();
        pw::Vec3 p = move->position();
        move->SetPosition({transform()->position().x, p.y, p.z});
    }
}

void SnowBridge::Update() {
    if (!isTriggered) return;
    Grow();
    AfterGrowth();
}

bool SnowBridge::Grow() {
    BridgeRider* racer = characterConnect_.Get();
    if (!racer || !snowBall || !objLand || maxSize_ <= 0) return false;
    pw::Vec3 facing = leadAlongFacing_ && racer->transRotate ? racer->transRotate->forward() : pw::Vec3::Forward();
    tmpSize_ = snowBall->position() - objLand->position() + facing * lead_;
    tmpScale = std::min(tmpSize_.z / maxSize_ * maxScale, maxScale);
    // The snap comes after the cap and before the payment: at length 10 a ball at 9.93 counts as
    // 10, and the last sliver is paid for too.
    if (tmpScale > maxScale - kEndSnap) tmpScale = maxScale;
    if (curScale >= tmpScale) return false;
    // The racer pays before the deck changes, so a refused payment leaves curScale as it was and
    // the next frame asks for the same stretch again.
    if (!racer->DegSizeSnowBall((tmpScale - curScale) * ratioConvert)) return false;
    curScale = std::min(tmpScale, maxSize_);
    objLand->SetLocalScale({sizeScale_.x, sizeScale_.y, sizeScale_.z + curScale});
    return true;
}

void SnowBridge::OnTriggerExit(pw::Collider& other) {
    BridgeRider* racer = OwnRacer(other);
    if (!racer) return;
    Leave(*racer);
}

void SnowBridge::Leave(BridgeRider& racer) {
    // The end is told by world z from the bridge's own origin: with the bridge at z 40, a racer
    // leaving at 41.5 has crossed and one at 40.6 has stepped back.
    const bool farEnd = racer.transform()->position().z > transform()->position().z + kFarEndMargin;
    if (isConnector_) {
        isTriggered = false;
        if (farEnd) {
            SwitchOff();
            racer.SetStage(stepNext);
        }
        racer.isInBridge = false;
        return;
    }
    if (farEnd) {
        SwitchOff();
        racer.SetStage(stepNext);
        racer.ShowHappy(false);
    }
    racer.animStage = CharacterStage::Run0;
    racer.oldStage = CharacterStage::None;
    isTriggered = false;
    racer.isInBridge = false;
}

void SnowBridge::SwitchOff() {
    crossed_ = true;
    if (objLand && objLand->childCount() > 0)
        if (auto* deck = objLand->GetChild(0)->gameObject()->GetComponent<pw::Collider>()) deck->SetEnabled(false);
    if (auto* own = gameObject()->GetComponent<pw::Collider>()) own->SetEnabled(false);
}
