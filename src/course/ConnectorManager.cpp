#include "course/ConnectorManager.h"

#include "course/Bridge.h"

Bridge* ConnectorManager::GetConnector(int stage, int id) const {
    if (stage < 0 || stage >= int(connectorStage.size())) return nullptr;
    const auto& group = connectorStage[size_t(stage)].listConnector;
    bool owned = false;
    for (const pw::Ref<Bridge>& b : group)
        if (b && b->idCharacter == id) owned = true;
    // Entries are in racer id order, so position id is the racer's own bridge.
    if (!owned || id < 0 || id >= int(group.size())) return nullptr;
    return group[size_t(id)].Get();
}
