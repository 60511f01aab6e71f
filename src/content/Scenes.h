#pragma once
// The game's two scenes: "Loading" (build index 0, entered once) and "Main" (build index 1,
// loaded anew for every level).
namespace pw {
class Runtime;
}  // namespace pw

#include <string>

namespace content {

struct SceneOptions {
    std::string previewAd;  // a developer's ad preview in the loading scene (empty: none)
    int startLevel = -1;    // 0-based level the first match plays instead of the stored one (below 0: none)
    std::string openPanel;  // a developer's panel preview (empty: none)
    std::string endMatch;   // "win" or "lose": the first match ends so a second after it starts
};

void RegisterScenes(pw::Runtime& runtime, const SceneOptions& options = {});

}  // namespace content
