#pragma once
// An icy snow-filled bridge: racers slide while they build it.
#include "bridges/SnowBridge.h"

class IceBridge : public SnowBridge {
public:
    IceBridge() {
        type = BridgeType::Ice;
        measureAlongZ_ = true;
        leadAlongFacing_ = false;
        lead_ = 0.2f;
        entryStage_ = CharacterStage::Ice_Move;
    }
};
