#pragma once
// The art and wiring of the home panel and the skin shop, built inactive under the panels'
// canvas and registered with the canvas manager.
class CanvasManager;
class Panel_Home;
class PanelShop;

namespace content {

Panel_Home* BuildHomePanel(CanvasManager& canvas);
// The shop leaves the skin preview's window (the middle of the screen) clear.
PanelShop* BuildShopPanel(CanvasManager& canvas);

}  // namespace content
