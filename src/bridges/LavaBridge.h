#pragma once
// A snow-filled bridge over lava: racers ride on top of their ball.
#include "bridges/SnowBridge.h"

class LavaBridge : public SnowBridge {
public:
    LavaBridge() {
        type = BridgeType::Lava;
        measureAlongZ_ = true;
        leadAlongFacing_ = false;
        lead_ = 0.2f;
        entryStage_ = CharacterStage::Lava_Move;
    }
};
