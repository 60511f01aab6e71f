/*
 * Takes a racer up a ramp and down a slide along two curved paths, the second started when the
 * first completes. OnTriggerCharacter blocks control and hits and makes the racer kinematic, Slide
 * runs the descent and EndMove undoes all three. Nothing marks the slide as used, so it can serve
 * again; path_ is shared by its rides and refilled just before each tween.
 */
#include "bridges/IceSlideBridge.h"

#include "bridges/BridgeRider.h"
#include "core/Timer.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

bool IceSlideBridge::HasPath() const {
    if (listPosRay.size() < kMinPoints) return false;
    for (const auto& p : listPosRay)
        if (!p) return false;
    return true;
}

void IceSlideBridge::GetFirstPath(const BridgeRider& character, std::vector<pw::Vec3>& path) const {
    const pw::Vec3 at = character.transform()->position();
    // The start takes its height from entry 0: a racer at (2, 5, 1) with entry 0 at height 3
    // starts from (2, 3, 1). The trigger moves the racer there first, so the climb begins where
    // its path does.
    path.assign(1, {at.x, listPosRay[0]->position().y, at.z});
    for (size_t i = 0; i <= 3; ++i) path.push_back(listPosRay[i]->position());
}

void IceSlideBridge::GetSecondPath(const BridgeRider& character, std::vector<pw::Vec3>& path) const {
    path.assign(1, character.transform()->position());
    for (size_t i = 4; i < listPosRay.size(); ++i) path.push_back(listPosRay[i]->position());
}

void IceSlideBridge::OnTriggerCharacter(BridgeRider& character) {
    if (IsRiding(character) || !HasPath()) return;
    character.isBlockControl = true;
    character.SetStage(stepNext);
    StopRacer(character);
    character.SnowballPause();
    character.isCanHit = false;
    GetFirstPath(character, path_);
    SetKinematic(character, true);
    character.transform()->SetPosition(path_.front());
    character.ShowHappy(false);

    pw::Ref<IceSlideBridge> self = this;
    pw::Ref<BridgeRider> rider = &character;
    pw::Tweens::Path(character.transform(), path_, kClimbSpeed, pw::PathType::CatmullRom)
        .SetSpeedBased()
        .SetEase(pw::EaseType::Linear)
        .OnUpdate([rider] {
            if (rider) rider->oldStage = CharacterStage::None;
        })
        .OnComplete([self, rider] {
            if (self && rider) self->Slide(*rider);
        });
}

void IceSlideBridge::Slide(BridgeRider& character) {
    character.animStage = CharacterStage::Ice_Move;
    SetAnimStage(character, kStageIce);
    pw::Ref<IceSlideBridge> self = this;
    pw::Ref<BridgeRider> rider = &character;
    // At a steady 20 units a second the jump comes 19.4 units into the slide. The path has to be
    // longer than that for the jump to come before EndMove's idle.
    Timer::Schedule(this, kJumpDelay, [rider] {
        if (rider) SetAnimStage(*rider, kStageJump);
    });
    // Filled after the climb, because the path starts from where the racer stands now.
    GetSecondPath(character, path_);
    pw::Tweens::Path(character.transform(), path_, kSlideSpeed, pw::PathType::CatmullRom)
        .SetSpeedBased()
        .SetEase(pw::EaseType::Linear)
        .OnComplete([self, rider] {
            if (self && rider) self->EndMove(*rider);
        });
}

void IceSlideBridge::EndMove(BridgeRider& character) {
    SetKinematic(character, false);
    character.isBlockControl = false;
    SetAnimStage(character, kStageIdle);
    character.ResetMove();
    character.isCanHit = true;
}
