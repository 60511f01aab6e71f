/*
 * Connects the clip events of an animal's model to the Animal two transforms above it. OnEnable
 * looks the animal up again on each enable, while the three handlers are registered with the
 * Animator once; an event that finds no animal is dropped.
 */
#include "hazards/AnimalEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "hazards/Animal.h"

void AnimalEvent::OnEnable() {
    pw::Transform* parent = transform()->parent();
    pw::Transform* grand = parent ? parent->parent() : nullptr;
    mng = grand ? grand->gameObject()->GetComponent<Animal>() : nullptr;
    // The handlers read mng when they fire, so one registration stays valid after a later enable
    // has changed mng; registering again could deliver an event twice.
    if (registered_) return;
    if (auto* a = gameObject()->GetComponent<pw::Animator>()) {
        a->RegisterEvent("Evt_IdleEnd", this, [this] { Evt_IdleEnd(); });
        a->RegisterEvent("Evt_DiedEnd", this, [this] { Evt_DiedEnd(); });
        a->RegisterEvent("HitEnd", this, [this] { HitEnd(); });
        registered_ = true;
    }
}

void AnimalEvent::Evt_IdleEnd() {
    if (mng) mng->EvtIdleEnd();
}

void AnimalEvent::Evt_DiedEnd() {
    if (mng) mng->DieEnd();
}

void AnimalEvent::HitEnd() {
    if (mng) mng->HitEnd();
}

AnimalHazard* AnimalEvent::Owner() const { return mng.Get(); }
