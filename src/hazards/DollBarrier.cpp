/*
 * Pops up a message when a ball or racer enters the trigger, and removes the barrier on request.
 * ShowText starts the timed sequence, and isShowText_ blocks further starts until that sequence
 * has run to its end.
 */
#include "hazards/DollBarrier.h"

#include "core/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

void DollBarrier::OnTriggerEnter(pw::Collider& other) {
    const std::string_view tag = other.tag();
    if (tag == "SnowBall" || tag == "Player") ShowText();
}

void DollBarrier::ShowText() {
    if (isShowText_) return;
    isShowText_ = true;
    StartCoroutine(ShowTextSequence());
}

pw::Sequence DollBarrier::ShowTextSequence() {
    if (pw::Transform* text = transText.Get()) {
        text->SetLocalScale({0, 0, 0});
        pw::Tweens::Scale(text, pw::Vec3{1, 1, 1}, kPop);
    }
    co_await pw::WaitForSeconds{kShow};
    if (transText) pw::Tweens::Scale(transText.Get(), pw::Vec3{0, 0, 0}, kPop);
    co_await pw::WaitForSeconds{kRest};
    // Cleared 3 + 1 = 4 s after the start; the shrink begins at 3 s and takes 0.5 s, so it is over
    // before the message can pop up again.
    isShowText_ = false;
}

void DollBarrier::Destroy() {
    if (pw::GameObject* soldier = objSoldier.Get()) {
        soldier->SetActive(false);
        if (fx_Smoke)
            ObjectPool::ReturnAfter(ObjectPool::Spawn(*fx_Smoke, soldier->transform()->position(), pw::QuatIdentity()),
                                    kSmokeLife);
    }
    pw::Tweens::MoveY(transform(), transform()->position().y - 1, 1);
}
