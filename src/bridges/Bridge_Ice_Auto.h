#pragma once
// An icy snow-filled bridge that moves its racer forward by itself.
#include "bridges/SnowBridge.h"

class Bridge_Ice_Auto : public SnowBridge {
public:
    Bridge_Ice_Auto() {
        type = BridgeType::Ice_Auto;
        measureAlongZ_ = false;
    }
};
