#pragma once
// A snow-filled bridge over lava: racers ride on top of their ball.
#include "bridges/SnowBridge.h"

class Bridge_Lava : public SnowBridge {
public:
    Bridge_Lava() {
        type = BridgeType::Lava;
        measureAlongZ_ = true;
        leadAlongFacing_ = false;
        lead_ = 0.2f;
        entryStage_ = CharacterStage::Lava_Move;
    }
};
