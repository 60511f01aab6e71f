/*
 * After each growth step, shows the stair blocks that the racer's trigger point has reached along
 * z.
 */
#include "bridges/StairBridge.h"

#include "engine/core/Transform.h"

void StairBridge::AfterGrowth() {
    if (!trigger) return;
    const float reach = trigger->position().z;
    for (pw::Ref<pw::GameObject>& cube : listCube)
        if (cube && !cube->activeSelf() && reach >= cube->transform()->position().z - kBlockReach)
            cube->SetActive(true);
}
