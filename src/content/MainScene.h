#pragma once
// The game scene "Main", loaded anew for every level: sun, sky and sea, the scene
// configuration, the connector registry, the course generator, the prepared-course parent, the
// match controller wired to the panels, the player's marker, the match camera rig and the skin
// preview.
#include <memory>

namespace pw {
class Runtime;
}

namespace content {

struct CourseData;

// `startLevel` (0-based, below 0: none) is played by the first "Main" only, then cleared.
void BuildMainScene(pw::Runtime& rt, const CourseData& data, int& startLevel);
// The course templates and the game's tags and layers, registered once per runtime.
void RegisterMatchContent(pw::Runtime& rt, const CourseData& data);

}  // namespace content
