#include "content/PanelPreview.h"

#include "content/PanelNames.h"
#include "engine/Log.h"
#include "screens/CanvasManager.h"
#include "screens/PanelAdsBlock.h"
#include "screens/PanelShop.h"

bool PanelPreview::IsKnown(const std::string& name) { return PanelNames::IsKnown(name); }

void PanelPreview::Start() { StartCoroutine(OpenSequence()); }

pw::Sequence PanelPreview::OpenSequence() {
    co_await pw::WaitUntil([] { return bool(CanvasManager::instance); });
    // The shop shows the game scene's skin preview: it opens once the home panel has taken over.
    if (panel == "shop")
        co_await pw::WaitUntil([] {
            pw::GameObject* home =
                CanvasManager::instance ? CanvasManager::instance->GetPanel(PanelKind::Home) : nullptr;
            return home && home->activeInHierarchy();
        });
    // As a player would, a moment after the home panel (and its banner) came up.
    if (panel == "shop") co_await pw::WaitForSeconds{2};
    Open();
}

void PanelPreview::Open() {
    CanvasManager* canvas = CanvasManager::instance.Get();
    if (panel == "home")
        canvas->ShowPanel(PanelKind::Home);
    else if (panel == "shop" && canvas->panelShop)
        canvas->panelShop->OnShow();
    else if (panel == "setting")
        canvas->ShowPanel(PanelKind::Setting);
    else if (panel == "rate")
        canvas->ShowPanel(PanelKind::Rate);
    else if (panel == "network")
        canvas->ShowPanel(PanelKind::Network);
    else if (panel == "adsblock")
        canvas->ShowPanel(PanelKind::AdsSplash);
    else if (panel != "loading") {
        pw::Log::Error("[preview] unknown panel '" + panel + "'; use loading, home, shop, setting, rate, network or adsblock");
        return;
    }
    pw::Log::Info("[preview] the " + panel + " panel is open");
}
