#pragma once
// A coin thrown out by a dying animal; worth `value` coins when picked up.
#include "platform/core/Component.h"

class ItemGold : public pw::Component {
public:
    int value = 0;

    void Setup(int v) { value = v; }
};
