#pragma once
// The loading screen's art and wiring (sky backdrop, title, snowball, progress bar and the
// animated text) and the fade curtain, both kept across scene loads.
class PanelLoading;
class SwitchScene;

namespace pw {
class Transform;
}

namespace content {

// Sorting order of the curtain's canvas: over the panels, under the no-connection notice.
constexpr int kCurtainCanvasOrder = 50;

// Built active: the loading sequence starts as soon as the build scope closes.
PanelLoading* BuildLoadingPanel(pw::Transform* canvas);
SwitchScene* BuildCurtain();

}  // namespace content
