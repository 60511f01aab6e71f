#pragma once
// The island templates "Island_0" to "Island_9" (0 the plain start, 1 to 4 normal islands of
// different shapes, of which 1, 2 and 4 keep a few small animals, 5 and 6 the doll islands, 7 to
// 9 the soldier islands) and "EndIsland" (the
// stop point, the two-leg ball track, the score zones and the big firework). Each island's origin
// is the middle of its near edge, its top at y 0; posEnd is the middle of its far edge.
namespace pw {
class Runtime;
}

namespace content {

constexpr int kIslandTemplates = 10;
constexpr const char* kEndIsland = "EndIsland";
// The name of island template i.
const char* IslandName(int i);

void RegisterIslandTemplates(pw::Runtime& rt);

}  // namespace content
