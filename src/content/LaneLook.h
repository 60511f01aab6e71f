#pragma once
// What ties the player's racer to its lane: a ring in the lane's colour at the racer's feet,
// its name plate in that colour, and the marker over its bridge (LaneMarker).
class PlayerController;
namespace pw {
class Runtime;
}

namespace content {

void MarkPlayerLane(pw::Runtime& rt, PlayerController* player);

}  // namespace content
