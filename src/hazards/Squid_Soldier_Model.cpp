/*
 * Hooks the animator on its own object and forwards the two events to the linked soldier; without
 * a soldier they do nothing.
 */
#include "hazards/Squid_Soldier_Model.h"

#include "hazards/Squid_Soldier.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

void Squid_Soldier_Model::Awake() {
    if (auto* a = gameObject()->GetComponent<pw::Animator>()) {
        // The event names are matched as text, so they must keep the clip's spelling.
        a->RegisterEvent("SpawnSnow", this, [this] { SpawnSnow(); });
        a->RegisterEvent("ThowSnow", this, [this] { ThowSnow(); });
    }
}

void Squid_Soldier_Model::SpawnSnow() {
    if (manager) manager->SpawnSnow();
}

void Squid_Soldier_Model::ThowSnow() {
    if (manager) manager->ThowSnow();
}
