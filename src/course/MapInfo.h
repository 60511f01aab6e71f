#pragma once
// One entry of a course layout.
#include "course/BridgeType.h"
#include "course/MapElementType.h"
#include "match/state/IslandType.h"

struct MapInfo {
    MapElementType typeElement = MapElementType::Island;
    BridgeType typeBridge = BridgeType::Normal;
    IslandType typeIsland = IslandType::Normal;  // special set-up only
    bool isAnimal = false;                       // special set-up: a certain animal boss
    bool isBoss = false;                         // special set-up: a rainbow boss
    // A prepared course may name the island template (an index into GameConfig.objIsland) to
    // show a particular island; -1 keeps the usual choice (drawn, or by typeIsland).
    int islandTemplate = -1;

    bool operator==(const MapInfo&) const = default;
};
