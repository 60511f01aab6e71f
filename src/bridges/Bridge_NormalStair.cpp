/*
 * Shows hidden stair blocks as the trigger advances: at z 9.5 it reveals a block at z 10.
 */
#include "bridges/Bridge_NormalStair.h"

#include "platform/core/Transform.h"

void Bridge_NormalStair::AfterGrowth() {
    if (!trigger) return;
    const float reach = trigger->position().z;
    for (pw::Ref<pw::GameObject>& cube : listCube)
        if (cube && !cube->activeSelf() && reach >= cube->transform()->position().z - kBlockReach)
            cube->SetActive(true);
}
