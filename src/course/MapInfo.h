#pragma once
// One entry of a course layout.
#include "course/BridgeType.h"
#include "course/IslandType.h"
#include "course/MapElementType.h"

struct MapInfo {
    MapElementType typeElement = MapElementType::Island;
    BridgeType typeBridge = BridgeType::Normal;
    IslandType typeIsland = IslandType::Normal;  // special set-up only
    bool isAnimal = false;                       // special set-up: a certain animal boss
    bool isBoss = false;                         // special set-up: a rainbow boss

    bool operator==(const MapInfo&) const = default;
};
