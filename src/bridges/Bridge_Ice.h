#pragma once
// An icy snow-filled bridge: racers slide while they build it.
#include "bridges/SnowBridge.h"

class Bridge_Ice : public SnowBridge {
public:
    Bridge_Ice() {
        type = BridgeType::Ice;
        measureAlongZ_ = true;
        leadAlongFacing_ = false;
        lead_ = 0.2f;
        entryStage_ = CharacterStage::Ice_Move;
    }
};
