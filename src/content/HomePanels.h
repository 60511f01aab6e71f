#pragma once
// The art and wiring of the home panel and the skin shop, built inactive under the panels'
// canvas and registered with the canvas manager.
class CanvasManager;
class PanelHome;
class PanelShop;

namespace content {

PanelHome* BuildHomePanel(CanvasManager& canvas);
// The shop leaves the skin preview's window (the middle of the screen) clear.
PanelShop* BuildShopPanel(CanvasManager& canvas);

}  // namespace content
