#pragma once
// A snow-filled connector inside another piece of the course: filled like a plain bridge, but it
// keeps its template's layer, and leaving it changes neither the racer's state nor its mood;
// leaving over the far end only hands the racer to the next island.
#include "bridges/SnowBridge.h"

class InnerConnector : public SnowBridge {
public:
    InnerConnector() {
        type = BridgeType::Normal;
        isConnector_ = true;
    }
};
