#pragma once
// The connector registry of the game scene: for every island of the course, the group of
// snow-filled bridges that leads off it, so a racer finds the bridge it must fill next.
#include <vector>

#include "course/ConnectorRegister.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ConnectorManager : public pw::Component {
public:
    static inline pw::Ref<ConnectorManager> instance;

    std::vector<ConnectorRegister> connectorStage;

    void Awake() override { instance = this; }
    // Racer id's bridge in group `stage`; null beyond the last group or when none is that racer's.
    Bridge* GetConnector(int stage, int id) const;
};
