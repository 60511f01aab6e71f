#pragma once
// An icy snow-filled bridge that keeps its racer sliding: forward while it pushes, backwards
// when it lets go.
#include "bridges/SnowBridge.h"

class IceAutoBridge : public SnowBridge {
public:
    IceAutoBridge() {
        type = BridgeType::Ice_Auto;
        measureAlongZ_ = false;
        leadAlongFacing_ = false;
        lead_ = 0.5f;
        entryStage_ = CharacterStage::Ice_Move_Auto;
    }
};
