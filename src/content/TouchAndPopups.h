#pragma once
// The gesture layer and the popup layer of the app: the app-wide gesture manager, the popup
// manager's resource and popup templates, the "how to play" launcher, and each scene's touch
// handler.
namespace pw {
class GameObject;
class Runtime;
}  // namespace pw

namespace content {

// Popups draw above the game's panels and below the no-connection notice.
constexpr int kPopupCanvasOrder = 50;

// Registers the "PopupManager" resource and the popup templates.
void RegisterPopupLayer(pw::Runtime& runtime);
// The app-wide part, on the managers' root: gestures, popup resources, the launcher.
void BuildTouchAndPopups(pw::Runtime& runtime, pw::GameObject* root);
// The scene's touch handler, which presses tappable world elements.
void BuildSceneTouchHandler(pw::Runtime& runtime);

}  // namespace content
