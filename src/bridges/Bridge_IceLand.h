#pragma once
// The ice slide: the racer climbs a ramp and slides down to the next island.
#include <vector>

#include "bridges/TransportBridge.h"

class CharacterBase;

class Bridge_IceLand : public TransportBridge {
public:
    Bridge_IceLand() { type = BridgeType::Ice_Bridge; }

    // Entries 0 to 3 the climb, 4 to the last the slide.
    std::vector<pw::Ref<pw::Transform>> listPosRay;

    // A racer's body entered the ramp's trigger.
    void OnTriggerCharacter(CharacterBase*) {}
};
