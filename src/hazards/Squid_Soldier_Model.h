#pragma once
// On a soldier's model: passes the "Throw" clip's two events to the soldier.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Squid_Soldier;

class Squid_Soldier_Model : public pw::Component {
public:
    pw::Ref<Squid_Soldier> manager;

    void Awake() override;
    void SpawnSnow();
    void ThowSnow();
};
