/*
 * Registers two clip events with the Animator on its own object and forwards each to the guard in
 * manager; without a guard the event does nothing.
 */
#include "hazards/DollGuardModel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "hazards/DollGuard.h"

void DollGuardModel::Awake() {
    if (auto* a = gameObject()->GetComponent<pw::Animator>()) {
        a->RegisterEvent("SpawnSnow", this, [this] { SpawnSnow(); });
        a->RegisterEvent("ThowSnow", this, [this] { ThrowSnow(); });
    }
}

void DollGuardModel::SpawnSnow() {
    if (manager) manager->SpawnSnow();
}

void DollGuardModel::ThrowSnow() {
    if (manager) manager->ThrowSnow();
}
