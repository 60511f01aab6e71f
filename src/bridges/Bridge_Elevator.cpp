/*
 * Carries one racer across a gap as a chain of tweens, each step starting the next from its
 * completion callback: OnStart walks the racer in, RideCabin moves the cabin with the racer
 * parented to it, WalkOut walks it off and Arrive gives back control. Control, hits and normal
 * physics are switched off at the start and come back in Arrive. The racer's first parent is
 * handed along the chain so that WalkOut can restore it.
 */
#include "bridges/Bridge_Elevator.h"

#include "bridges/BridgeRider.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

void Bridge_Elevator::OnEnable() {
    if (Door1) Door1->gameObject()->SetActive(false);
}

void Bridge_Elevator::Start() {
    if (idCharacter > 0 && objFloor) objFloor->SetLayer("Default");
}

void Bridge_Elevator::OnStart(BridgeRider& character) {
    if (_isUsed || IsRiding(character) || !transBox || !transEnd) return;
    // Nothing here clears the flag, so a second trigger during or after the ride is ignored.
    _isUsed = true;
    character.SetStage(stepNext);
    pw::Ref<pw::Transform> pa = character.transform()->parent();
    character.isBlockControl = true;
    // Not hittable from the first step: a knock-down during the walk-in would stop the ride's
    // tween and leave the racer blocked for good.
    character.isCanHit = false;
    StopRacer(character);
    character.SnowballPause();
    SetKinematic(character, true);
    character._stage = character._oldstage;
    SetAnimStage(character, 0);
    pw::Transform* racer = character.transform();
    racer->SetPosition(transform()->position());
    character.ShowHappy(false);

    pw::Ref<Bridge_Elevator> self = this;
    pw::Ref<BridgeRider> rider = &character;
    // The target is worked out after the snap to the bridge's own position, so the walk-in covers
    // the same ground wherever the racer touched the trigger.
    pw::Tweens::Move(racer, racer->position() + pw::Vec3{0, 0, kWalkInDistance}, kWalkInTime)
        .SetEase(pw::EaseType::Linear)
        .OnUpdate([rider] {
            if (rider) rider->_oldstage = rider->_stage;
        })
        .OnComplete([self, rider, pa] {
            if (self && rider) self->RideCabin(*rider, pa.Get());
        });
}

void Bridge_Elevator::RideCabin(BridgeRider& character, pw::Transform* pa) {
    character.transform()->SetParent(transBox.Get(), true);
    CloseDoor_1();
    // Set again so the racer is unhittable in the cabin even if something turned the flag on
    // during the walk-in.
    character.isCanHit = false;
    pw::Ref<Bridge_Elevator> self = this;
    pw::Ref<BridgeRider> rider = &character;
    pw::Ref<pw::Transform> parent = pa;
    pw::Tweens::Move(transBox.Get(), transEnd->position(), kRideTime).OnComplete([self, rider, parent] {
        if (self && rider) self->WalkOut(*rider, parent.Get());
    });
}

void Bridge_Elevator::WalkOut(BridgeRider& character, pw::Transform* pa) {
    pw::Transform* racer = character.transform();
    racer->SetParent(pa, true);
    OpenDoor_2();
    character._stage = character._oldstage;
    SetAnimStage(character, 3);
    pw::Ref<Bridge_Elevator> self = this;
    pw::Ref<BridgeRider> rider = &character;
    pw::Tweens::Move(racer, racer->position() + pw::Vec3{0, 0, kWalkOutDistance}, kWalkOutTime)
        .OnComplete([self, rider] {
            if (self && rider) self->Arrive(*rider);
        });
}

void Bridge_Elevator::Arrive(BridgeRider& character) {
    // Undoes what OnStart switched off; hits come back last, once the racer can move again.
    SetKinematic(character, false);
    character.isBlockControl = false;
    if (objFloor) objFloor->SetActive(false);
    character.ResetMove();
    character.isCanHit = true;
}

void Bridge_Elevator::CloseDoor_1() {
    if (!Door1) return;
    Door1->gameObject()->SetActive(true);
    pw::Tweens::LocalMove(Door1.Get(), {0, 0, 0}, kDoorTime).SetEase(pw::EaseType::InQuad);
}

void Bridge_Elevator::OpenDoor_2() {
    if (!Door2) return;
    pw::Tweens::LocalMove(Door2.Get(), {0, -kDoorDrop, 0}, kDoorTime).SetEase(pw::EaseType::InQuad);
}
