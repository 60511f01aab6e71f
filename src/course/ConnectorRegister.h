#pragma once
// The snow-filled bridges of one bridge group, one per racer in racer id order.
#include <vector>

#include "engine/core/Ref.h"

class Bridge;

struct ConnectorRegister {
    std::vector<pw::Ref<Bridge>> listConnector;
};
