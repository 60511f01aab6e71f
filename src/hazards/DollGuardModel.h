#pragma once
// On a soldier's model: passes the "Throw" clip's two events to the soldier.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DollGuard;

class DollGuardModel : public pw::Component {
public:
    pw::Ref<DollGuard> manager;

    void Awake() override;
    void SpawnSnow();
    void ThrowSnow();
};
