/*
 * Carries one racer along a rail in three tweens: a hop into the seat, then a first and a second
 * leg on which the car moves and the racer rides as a child of the seat. Each tween starts the
 * next when it completes, and path_ is refilled before each. During the second leg a timer hides
 * the car's body and shows a falling copy in its place, while transCar goes on carrying the racer.
 * The end handlers put the racer back under its old parent and destroy the car.
 */
#include "bridges/RayBridge.h"

#include "bridges/BridgeRider.h"
#include "core/Timer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

bool RayBridge::HasRail() const {
    if (!transCar || !transPlayer || listPosRay.size() < kMinPoints) return false;
    // Entry 0 is not read by either leg, so it may be null, yet it counts towards the five entries
    // needed.
    for (size_t i = 1; i < listPosRay.size(); ++i)
        if (!listPosRay[i]) return false;
    return true;
}

void RayBridge::Start() {
    path_.reserve(listPosRay.size() + 1);
    if (transPlayer) transPlayer->ReserveChildren(1);  // the seated racer
    pw::Runtime* rt = pw::Runtime::Current();
    if (!objCar || !rt || !transCar) return;
    // Built ahead and left inactive, so CloneDropCar just places it and switches it on. Without it
    // the ride still runs, but no copy falls.
    pw::GameObject* copy = rt->templates().InstantiateInactive(*objCar);
    if (!copy) return;
    copy->AddComponent<pw::Rigidbody>();
    dropCar_ = copy;
}

void RayBridge::GetPathPlayer(const BridgeRider& character, std::vector<pw::Vec3>& path) const {
    const pw::Vec3 p = character.transform()->position();
    const pw::Vec3 s = transPlayer->position();
    // From (0, 0, 0) to a seat at (0, 1, 4) the midpoint is (0, 0.5, 2), lifted to (0, 2.5, 2),
    // which makes the hop an arc.
    path.assign({p, (p + s) * 0.5f + pw::Vec3::Up() * kBoardLift, s});
}

void RayBridge::GetFirstPath(std::vector<pw::Vec3>& path) const {
    path.assign(1, transCar->position());
    for (size_t i = 1; i <= 3; ++i) path.push_back(listPosRay[i]->position());
}

void RayBridge::GetSecondPath(std::vector<pw::Vec3>& path) const {
    path.assign(1, transCar->position());
    // With 7 entries this gives four points: the car, then entries 4, 5 and 6.
    for (size_t i = 4; i < listPosRay.size(); ++i) path.push_back(listPosRay[i]->position());
}

void RayBridge::OnTriggerCharacter(BridgeRider& character) {
    if (isUsed_ || IsRiding(character) || !HasRail()) return;
    isUsed_ = true;
    character.isBlockControl = true;
    character.SetStage(stepNext);
    StopRacer(character);
    character.SnowballPause();
    pw::Ref<pw::Transform> parent = character.transform()->parent();
    character.animStage = character.oldStage;
    SetAnimStage(character, kStageRide);
    SetKinematic(character, true);
    character.isCanHit = false;
    GetPathPlayer(character, path_);
    character.ShowHappy(false);

    pw::Ref<RayBridge> self = this;
    pw::Ref<BridgeRider> rider = &character;
    pw::Tweens::Path(character.transform(), path_, kBoardTime, pw::PathType::CatmullRom)
        .SetEase(pw::EaseType::Linear)
        .OnUpdate([rider] {
            if (rider) rider->oldStage = rider->animStage;
        })
        .OnComplete([self, rider, parent] {
            if (self && rider) self->Seat(*rider, parent.Get());
        });
}

void RayBridge::Seat(BridgeRider& character, pw::Transform* parent) {
    if (!HasRail()) {  // the car went missing during the hop: set the racer free
        // EndMove_Kill gives back physics, parent and control but not hits or movement, so the two
        // lines after it do that.
        EndMove_Kill(parent, character);
        character.isCanHit = true;
        character.ResetMove();
        return;
    }
    // A ball scaled to exactly 4 stays put; for a larger one the timer in SecondLeg sets the model
    // back to local zero.
    if (character.objSnow && character.objSnow->localScale().x > kBigBall && character.snowModel)
        character.snowModel->SetPosition(character.snowModel->position() + kBigBallShift);
    pw::Transform* racer = character.transform();
    racer->SetParent(transPlayer.Get(), true);
    pw::Ref<RayBridge> self = this;
    pw::Ref<BridgeRider> rider = &character;
    pw::Ref<pw::Transform> back = parent;
    GetFirstPath(path_);
    pw::Tweens::Path(transCar.Get(), path_, kFirstLegSpeed, pw::PathType::CatmullRom)
        .SetSpeedBased()
        .SetEase(pw::EaseType::InQuad)
        .SetOrientToPath()
        .OnUpdate([rider] {
            // The car turns to follow the rail and would turn the seated racer with it, so the
            // racer's rotation is reset on each update.
            if (rider) rider->transform()->SetRotation(pw::Quat());
        })
        .OnComplete([self, rider, back] {
            if (self && rider) self->SecondLeg(*rider, back.Get());
        });
}

void RayBridge::SecondLeg(BridgeRider& character, pw::Transform* parent) {
    pw::Ref<RayBridge> self = this;
    pw::Ref<BridgeRider> rider = &character;
    pw::Ref<pw::Transform> back = parent;
    GetSecondPath(path_);
    pw::Tweens::Path(transCar.Get(), path_, kSecondLegSpeed, pw::PathType::CatmullRom)
        .SetSpeedBased()
        .SetEase(pw::EaseType::Linear)
        .SetOrientToPath()
        .OnUpdate([rider] {
            if (rider) rider->transform()->SetRotation(pw::Quat());
        })
        .OnComplete([self, rider, back] {
            if (self && rider) self->EndMove(back.Get(), *rider);
        })
        .OnKill([self, rider, back] {
            if (self && rider) self->EndMove_Kill(back.Get(), *rider);
        });
    // At a steady 20 units a second the drop comes 45 units along the second leg. The timer is not
    // tied to the tween, so on a shorter leg it fires after the ride has ended.
    Timer::Schedule(this, kDropCarDelay, [self, rider] {
        if (!self) return;
        if (rider && rider->snowModel) rider->snowModel->SetLocalPosition({0, 0, 0});
        if (rider) SetAnimStage(*rider, kStageJump);
        self->CloneDropCar();
    });
}

void RayBridge::CloneDropCar() {
    if (!transCar) return;
    // The lane colour is part of the car's look: it goes with the body.
    if (mesh) mesh->SetEnabled(false);
    for (auto& part : meshColor)
        if (part) part->gameObject()->SetActive(false);
    pw::GameObject* copy = dropCar_.Get();
    // An active copy is already falling and must not be moved back to the car.
    if (!copy || copy->activeSelf()) return;
    copy->transform()->SetPositionAndRotation(transCar->position(), transCar->rotation());
    copy->transform()->SetLocalScale(transCar->localScale());
    copy->SetActive(true);
    Timer::Schedule(this, kDroppedCarLife, [falling = dropCar_] {
        if (falling) pw::Object::Destroy(falling.Get());
    });
}

void RayBridge::EndMove(pw::Transform* parent, BridgeRider& character) {
    pw::Transform* racer = character.transform();
    SetKinematic(character, false);
    if (pw::Rigidbody* body = Body(character)) body->SetVelocity(kDropVelocity);
    pw::Ref<BridgeRider> rider = &character;
    pw::Tweens::Rotate(racer, {0, 0, 0}, 0.5f).OnKill([rider] {
        if (rider) rider->transform()->SetRotation(pw::Quat());
    });
    // Taken out of the seat before DestroyCar, so the racer is not under it when the car goes.
    racer->SetParent(parent, true);
    DestroyCar();
    character.animStage = CharacterStage::Idle;
    // EndMove_Kill does not touch isCanHit, so after an arrival this timer is what makes the racer
    // hittable again.
    Timer::Schedule(this, kHitAgainDelay, [rider] {
        if (!rider) return;
        rider->isBlockControl = false;
        rider->isCanHit = true;
        rider->ResetMove();
    });
}

void RayBridge::EndMove_Kill(pw::Transform* parent, BridgeRider& character) {
    SetKinematic(character, false);
    if (pw::Rigidbody* body = Body(character)) body->SetVelocity({0, 0, 0});
    pw::Transform* racer = character.transform();
    racer->SetParent(parent, true);
    racer->SetRotation(pw::Quat());
    DestroyCar();
    character.isBlockControl = false;
}

void RayBridge::DestroyCar() {
    if (transCar) pw::Object::Destroy(transCar->gameObject());
}
