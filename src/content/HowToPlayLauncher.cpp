/*
 * Waits in a coroutine until a playable screen is up with no rating prompt over it, then marks the
 * popup as shown and queues it. Start begins the wait only while the stored flag is not 1.
 */
#include "content/HowToPlayLauncher.h"

#include "ads/AdsSDK.h"
#include "content/HowToPlayPopup.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "screens/CanvasManager.h"
#include "screens/Panel_Loading.h"

void HowToPlayLauncher::Start() {
    const pw::PreferenceStore* store = pw::PreferenceStore::Instance();
    if (store && store->GetInt(kShownKey, 0) == 1) return;
    StartCoroutine(ie_Open());
}

bool HowToPlayLauncher::ScreenReady() const {
    if (screenReady) return screenReady();
    // Nothing is playable while the loading screen is up.
    if (const Panel_Loading* loading = Panel_Loading::ins.Get(); loading && !loading->isLoadingDone) return false;
    // A registered home panel decides alone. The ads set-up flag counts only without one, and with
    // neither the wait goes on.
    if (const CanvasManager* canvas = CanvasManager::ins.Get())
        if (const pw::GameObject* home = canvas->GetPanel(PanelKind::Home)) return home->activeInHierarchy();
    const AdsSDK* sdk = AdsSDK::ins.Get();
    return sdk && sdk->_isAdsSetupDone;
}

bool HowToPlayLauncher::RatePromptShowing() const {
    if (ratePromptShowing) return ratePromptShowing();
    const CanvasManager* canvas = CanvasManager::ins.Get();
    const pw::GameObject* rate = canvas ? canvas->GetPanel(PanelKind::Rate) : nullptr;
    return rate && rate->activeInHierarchy();
}

pw::Sequence HowToPlayLauncher::ie_Open() {
    co_await pw::WaitUntil([this] { return ScreenReady(); });
    co_await pw::WaitForSecondsRealtime{kSettleSeconds};
    // Checked again because a prompt may have opened during the delay.
    co_await pw::WaitUntil([this] { return ReadyToOpen(); });
    HowToPlayPopup* popup = HowToPlayPopup::Instance();
    if (!popup) co_return;
    // Written only once a popup exists, so a start without one leaves the next start free to try.
    if (pw::PreferenceStore* store = pw::PreferenceStore::Instance()) store->SetInt(kShownKey, 1);
    popup->Queue();
}
