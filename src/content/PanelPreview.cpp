#include "content/PanelPreview.h"

#include "content/PanelNames.h"
#include "platform/Log.h"
#include "screens/CanvasManager.h"
#include "screens/Panel_AdsBlock.h"

bool PanelPreview::IsKnown(const std::string& name) { return PanelNames::IsKnown(name); }

void PanelPreview::Start() { StartCoroutine(ie_Open()); }

pw::Sequence PanelPreview::ie_Open() {
    co_await pw::WaitUntil([] { return bool(CanvasManager::ins); });
    Open();
}

void PanelPreview::Open() {
    CanvasManager* canvas = CanvasManager::ins.Get();
    if (panel == "setting")
        canvas->ShowPanel(PanelKind::Setting);
    else if (panel == "rate")
        canvas->ShowPanel(PanelKind::Rate);
    else if (panel == "network")
        canvas->ShowPanel(PanelKind::Network);
    else if (panel == "adsblock")
        canvas->ShowPanel(PanelKind::AdsSplash);
    else if (panel != "loading")
        pw::Log::Error("[preview] unknown panel '" + panel + "'; use loading, setting, rate, network or adsblock");
}
