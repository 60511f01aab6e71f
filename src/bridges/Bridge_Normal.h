#pragma once
// A plain snow-filled bridge.
#include "bridges/SnowBridge.h"

class Bridge_Normal : public SnowBridge {
public:
    Bridge_Normal() {
        type = BridgeType::Normal;
        measureAlongZ_ = false;
    }
};
