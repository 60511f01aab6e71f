#pragma once
// The art and wiring of the settings panel, the rating prompt and the no-network notice, built
// inactive under the panels' canvas and registered with the canvas manager.
class CanvasManager;
class PanelSetting;
class Rate;

namespace pw {
class GameObject;
}

namespace content {

PanelSetting* BuildSettingPanel(CanvasManager& canvas);
// The prompt carries the sliding five-star component.
Rate* BuildRatePrompt(CanvasManager& canvas);
pw::GameObject* BuildNetworkNotice(CanvasManager& canvas);

}  // namespace content
