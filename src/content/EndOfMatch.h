#pragma once
// The screens around a match on the app's canvas: the in-match panel, the end panel and the
// skin offer, and the hooks that tie them to the match controller of each "Main".
namespace pw {
class Transform;
}
class CanvasManager;
class GameManager;

namespace content {

// Creates the three panels (hidden) under the canvas and registers them.
void BuildMatchPanels(CanvasManager& canvas, pw::Transform* parent);
// The match controller's end of match goes to the end panel.
void WireEndOfMatch(GameManager* gm);

}  // namespace content
