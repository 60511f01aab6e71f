#pragma once
// A plain snow-filled bridge.
#include "bridges/SnowBridge.h"

class PlainBridge : public SnowBridge {
public:
    PlainBridge() {
        type = BridgeType::Normal;
        measureAlongZ_ = false;
    }
};
