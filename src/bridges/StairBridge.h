#pragma once
// A snow-filled bridge that climbs: stair blocks appear as the racer's trigger point reaches them,
// and stay.
#include <vector>

#include "bridges/SnowBridge.h"
#include "engine/core/GameObject.h"

class StairBridge : public SnowBridge {
public:
    // A block shows once the trigger point is this close behind it.
    static constexpr float kBlockReach = 0.5f;

    StairBridge() { type = BridgeType::Normal_Stair; }

    std::vector<pw::Ref<pw::GameObject>> listCube;  // inactive in the template
    pw::Ref<pw::Transform> trigger;

protected:
    void AfterGrowth() override;
};
