/*
 * Start leaves at once if the stored flag is 1; otherwise a coroutine waits for a playable screen,
 * lets it settle, waits until no rating prompt shows, then sets the flag and queues the popup.
 */
#include "content/HowToPlayLauncher.h"

#include "ads/AdsStartup.h"
#include "content/HowToPlayPopup.h"
#include "engine/core/GameObject.h"
#include "engine/store/PreferenceStore.h"
#include "screens/CanvasManager.h"
#include "screens/PanelLoading.h"

void HowToPlayLauncher::Start() {
    const pw::PreferenceStore* store = pw::PreferenceStore::Current();
    if (store && store->GetInt(kShownKey, 0) == 1) return;
    StartCoroutine(OpenSequence());
}

bool HowToPlayLauncher::ScreenReady() const {
    if (screenReady) return screenReady();
    // Nothing is playable while the loading screen is up.
    if (const PanelLoading* loading = PanelLoading::instance.Get(); loading && !loading->isLoadingDone) return false;
    // A registered home panel decides alone, even when hidden; the ads start-up counts only when
    // there is none.
    if (const CanvasManager* canvas = CanvasManager::instance.Get())
        if (const pw::GameObject* home = canvas->GetPanel(PanelKind::Home)) return home->activeInHierarchy();
    const AdsStartup* sdk = AdsStartup::instance.Get();
    return sdk && sdk->isAdsSetupDone;
}

bool HowToPlayLauncher::RatePromptShowing() const {
    if (ratePromptShowing) return ratePromptShowing();
    const CanvasManager* canvas = CanvasManager::instance.Get();
    const pw::GameObject* rate = canvas ? canvas->GetPanel(PanelKind::Rate) : nullptr;
    return rate && rate->activeInHierarchy();
}

pw::Sequence HowToPlayLauncher::OpenSequence() {
    co_await pw::WaitUntil([this] { return ScreenReady(); });
    co_await pw::WaitForSecondsRealtime{kSettleSeconds};
    // Checks the screen again too, as it may have gone during the pause.
    co_await pw::WaitUntil([this] { return ReadyToOpen(); });
    HowToPlayPopup* popup = HowToPlayPopup::GetOrCreate();
    // Leaving before the flag is written means the next launch tries again.
    if (!popup) co_return;
    if (pw::PreferenceStore* store = pw::PreferenceStore::Current()) store->SetInt(kShownKey, 1);
    popup->Queue();
}
