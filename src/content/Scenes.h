#pragma once
// The game's two scenes: "Loading" (build index 0, entered once) and "Main" (build index 1,
// loaded anew for every level).
namespace pw {
class Runtime;
}

namespace content {

void RegisterScenes(pw::Runtime& runtime);

}  // namespace content
