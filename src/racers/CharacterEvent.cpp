/*
 * Hands a model's animation events on to its racer: on waking it registers two callbacks with the
 * animator on the same object, and each does nothing while main is empty.
 */
#include "racers/CharacterEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "racers/BallOwner.h"

void CharacterEvent::Awake() {
    pw::Animator* animator = gameObject()->GetComponent<pw::Animator>();
    if (!animator) return;
    animator->RegisterEvent("Event_Kick", this, std::function<void()>([this] { Event_Kick(); }));
    animator->RegisterEvent("None", this, std::function<void()>([this] { None(); }));
}

void CharacterEvent::Event_Kick() {
    if (BallOwner* c = main.Get()) c->OnKick();
}

void CharacterEvent::None() {
    // The animator written to is the racer's current one, looked up at the time of the event.
    BallOwner* c = main.Get();
    if (pw::Animator* a = c ? c->anim.Get() : nullptr) a->SetInteger("stage", -1);
}

void CharacterEvent::SetBooster(bool b) {
    if (OLeft) OLeft->SetActive(b);
    if (ORight) ORight->SetActive(b);
}
