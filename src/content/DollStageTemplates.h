#pragma once
// The doll stage's pieces for the doll and soldier islands: the doll with its scan beam and
// spinning head, soldiers with their "Throw" clip, barriers with their message, and the
// soldiers' snowball template.
#include "engine/Math.h"

namespace pw {
class Runtime;
class Transform;
}  // namespace pw
class IslandManager;

namespace content {

constexpr const char* kSnowBullet = "SnowBullet";
constexpr const char* kBarrierTextKey = "barrier_msg";

void RegisterDollStageTemplates(pw::Runtime& rt);
// The doll at `at` on the island, turned by `yaw` so its face looks along local -z.
void PlaceDoll(pw::Runtime& rt, pw::Transform* root, IslandManager* island, pw::Vec3 at, float yaw, bool isSound);
// A soldier at `at` behind a barrier towards the island's middle.
void PlaceSoldier(pw::Runtime& rt, pw::Transform* root, IslandManager* island, pw::Vec3 at, float yaw, int look);

}  // namespace content
