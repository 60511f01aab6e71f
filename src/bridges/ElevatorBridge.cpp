/*
 * Runs a one-time elevator ride in stages that hand over through tween callbacks: walk in for 0.5
 * s, ride for 3 s, walk out for 1 s, then release. OnStart blocks control and hits and makes the
 * racer kinematic, and Arrive is the one place that undoes this, so a new step must still lead
 * there. Each completion callback tests its refs to the bridge and the racer, and the chain stops
 * if either is gone.
 */
#include "bridges/ElevatorBridge.h"

#include "bridges/BridgeRider.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void ElevatorBridge::OnEnable() {
    if (Door1) Door1->gameObject()->SetActive(false);
}

void ElevatorBridge::Start() {
    if (idCharacter > 0 && objFloor) objFloor->SetLayer("Default");
}

void ElevatorBridge::OnStart(BridgeRider& character) {
    if (isUsed_ || IsRiding(character) || !transBox || !transEnd) return;
    isUsed_ = true;
    character.SetStage(stepNext);
    // Read before RideCabin puts the racer under the cabin, since WalkOut needs the old parent to
    // put it back.
    pw::Ref<pw::Transform> pa = character.transform()->parent();
    character.isBlockControl = true;
    // Not hittable from the first step: a knock-down during the walk-in would stop the ride's
    // tween and leave the racer blocked for good.
    character.isCanHit = false;
    StopRacer(character);
    character.SnowballPause();
    SetKinematic(character, true);
    character.animStage = character.oldStage;
    SetAnimStage(character, 0);
    pw::Transform* racer = character.transform();
    racer->SetPosition(transform()->position());
    character.ShowHappy(false);

    pw::Ref<ElevatorBridge> self = this;
    pw::Ref<BridgeRider> rider = &character;
    // With the bridge at z = 10 the racer is set to z = 10 and walks to z = 11, whatever its
    // position was at the trigger.
    pw::Tweens::Move(racer, racer->position() + pw::Vec3{0, 0, kWalkInDistance}, kWalkInTime)
        .SetEase(pw::EaseType::Linear)
        .OnUpdate([rider] {
            // Each update copies animStage into oldStage, and WalkOut later sets animStage back
            // from oldStage.
            if (rider) rider->oldStage = rider->animStage;
        })
        .OnComplete([self, rider, pa] {
            if (self && rider) self->RideCabin(*rider, pa.Get());
        });
}

void ElevatorBridge::RideCabin(BridgeRider& character, pw::Transform* pa) {
    character.transform()->SetParent(transBox.Get(), true);
    CloseDoor_1();
    character.isCanHit = false;
    pw::Ref<ElevatorBridge> self = this;
    pw::Ref<BridgeRider> rider = &character;
    pw::Ref<pw::Transform> parent = pa;
    pw::Tweens::Move(transBox.Get(), transEnd->position(), kRideTime).OnComplete([self, rider, parent] {
        if (self && rider) self->WalkOut(*rider, parent.Get());
    });
}

void ElevatorBridge::WalkOut(BridgeRider& character, pw::Transform* pa) {
    pw::Transform* racer = character.transform();
    racer->SetParent(pa, true);
    OpenDoor_2();
    character.animStage = character.oldStage;
    SetAnimStage(character, 3);
    pw::Ref<ElevatorBridge> self = this;
    pw::Ref<BridgeRider> rider = &character;
    pw::Tweens::Move(racer, racer->position() + pw::Vec3{0, 0, kWalkOutDistance}, kWalkOutTime)
        .OnComplete([self, rider] {
            if (self && rider) self->Arrive(*rider);
        });
}

void ElevatorBridge::Arrive(BridgeRider& character) {
    SetKinematic(character, false);
    character.isBlockControl = false;
    if (objFloor) objFloor->SetActive(false);
    character.ResetMove();
    character.isCanHit = true;
}

void ElevatorBridge::CloseDoor_1() {
    if (!Door1) return;
    Door1->gameObject()->SetActive(true);
    pw::Tweens::LocalMove(Door1.Get(), {0, 0, 0}, kDoorTime).SetEase(pw::EaseType::InQuad);
}

void ElevatorBridge::OpenDoor_2() {
    if (!Door2) return;
    // The target is a fixed local position, not an offset: y ends at -2, x and z at 0.
    pw::Tweens::LocalMove(Door2.Get(), {0, -kDoorDrop, 0}, kDoorTime).SetEase(pw::EaseType::InQuad);
}
