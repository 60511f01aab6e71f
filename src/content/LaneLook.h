#pragma once
// What ties the player's racer to its lane: a ring in the lane's colour at the racer's feet,
// its name plate in that colour, and the marker over its bridge (LaneMarker); and the
// colour-blind look of the lanes.
#include <array>

#include "engine/ui/Color.h"

class PlayerController;
namespace pw {
class Runtime;
}

namespace content {

void MarkPlayerLane(pw::Runtime& rt, PlayerController* player);
// The lane colours of the colour-blind look (kept apart under protanopia, deuteranopia and
// tritanopia) or the usual ones, with every lane symbol shown or hidden to match.
void ApplyColorBlindLook(bool on);

// Picked for the largest least difference between any two lanes as seen with each of the
// three dichromacies and with normal sight: navy, deep red, sky blue and amber.
inline constexpr std::array<pw::Color, 4> kColorBlindLanes{
    pw::Color::FromBytes(40, 50, 140), pw::Color::FromBytes(150, 30, 40), pw::Color::FromBytes(86, 180, 233),
    pw::Color::FromBytes(230, 159, 0)};

}  // namespace content
