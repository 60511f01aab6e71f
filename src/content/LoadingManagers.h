#pragma once
// The app-wide managers of the loading scene, created in the order the app starts them, each on
// an object that survives scene loads.
namespace pw {
class Runtime;
}

namespace content {

// Sorting orders of the app's canvases: the game's panels, then the no-connection notice above.
constexpr int kGameCanvasOrder = 0;
constexpr int kNoInternetCanvasOrder = 100;
constexpr int kSaveNoticeCanvasOrder = 90;  // over the panels and the curtain, under the network notice
// The root object of the panels' canvas (the one CanvasManager is on), for the screens that
// build their panels under it.
constexpr const char* kCanvasName = "Canvas";

void BuildAppManagers(pw::Runtime& runtime);

}  // namespace content
