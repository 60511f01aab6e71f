/*
 * Keeps the scene object of each panel kind and runs three small flows beside that: the overlay
 * before an ad, the rating prompt and the network notice. RegisterPanel and GetPanel share
 * NamedField, so a kind lives either in a named field or in the array. Awake hands the ad manager
 * a hook that leads to ShowAdsSplash, and OnDestroy takes it back.
 */
#include "screens/CanvasManager.h"

#include <utility>

#include "ads/AdsManager.h"
#include "analytics/RemoteValues.h"
#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "core/Timer.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "screens/PanelAdsBlock.h"

void CanvasManager::Awake() {
    SingletonComponent<CanvasManager>::Awake();
    AdsManager* ads = AdsManager::instance.Get();
    if (!ads) return;
    pw::Ref<CanvasManager> self = this;
    // The hook looks the canvas up when it is called; once the canvas is gone it answers false and
    // leaves the callback unrun.
    ads->showAdsSplash = [self](Callback c, float waitTime) {
        CanvasManager* canvas = self.Get();
        if (canvas) canvas->ShowAdsSplash(std::move(c), waitTime);
        return canvas != nullptr;
    };
}

void CanvasManager::OnDestroy() {
    // A newer canvas has taken the overlay over; otherwise the ad manager goes without it.
    if (instance.Get() != this) return;
    if (AdsManager* ads = AdsManager::instance.Get()) ads->showAdsSplash = nullptr;
}

pw::Ref<pw::GameObject>* CanvasManager::NamedField(PanelKind kind) {
    switch (kind) {
        case PanelKind::Home: return &panelHome;
        case PanelKind::Setting: return &panelSetting;
        case PanelKind::Network: return &panelNetwork;
        case PanelKind::Rate: return &panelRate;
        default: return nullptr;
    }
}

void CanvasManager::RegisterPanel(PanelKind kind, pw::GameObject* panel) {
    // Count is the array's size, so as an index it would run past the end.
    if (kind == PanelKind::Count) return;
    if (pw::Ref<pw::GameObject>* field = NamedField(kind))
        *field = panel;
    else
        panelObjects_[size_t(kind)] = panel;
}

pw::GameObject* CanvasManager::GetPanel(PanelKind kind) const {
    if (kind == PanelKind::Count) return nullptr;
    if (pw::Ref<pw::GameObject>* field = const_cast<CanvasManager*>(this)->NamedField(kind)) return field->Get();
    return panelObjects_[size_t(kind)].Get();
}

void CanvasManager::SetPanelActive(PanelKind kind, bool active) {
    if (pw::GameObject* panel = GetPanel(kind)) panel->SetActive(active);
}

pw::GameObject* CanvasManager::AdsSplashObject() const {
    // The overlay field wins, so an overlay set without RegisterPanel still shows.
    if (PanelAdsBlock* splash = objAdsSplash.Get()) return splash->gameObject();
    return GetPanel(PanelKind::AdsSplash);
}

void CanvasManager::ShowAdsSplash(Callback c, float waitTime) {
    // Must come before SetActive: enabling the overlay starts its countdown, which reads
    // showSeconds.
    if (PanelAdsBlock* overlay = objAdsSplash.Get()) overlay->showSeconds = waitTime;
    if (pw::GameObject* splash = AdsSplashObject()) splash->SetActive(true);
    // The callback carries the interstitial's finish step, so it runs even without an overlay.
    Timer::Schedule(this, waitTime, [this, c = std::move(c)] {
        // Hidden first, so the overlay is already down when the callback runs.
        if (pw::GameObject* splash = AdsSplashObject()) splash->SetActive(false);
        if (c) c();
    });
}

void CanvasManager::ShowRate() {
    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    if (!store || store->HasKey(PrefKeys::Rate)) return;
    int level = levelIndex ? levelIndex() : StoredNumbers::Level(store);
    int threshold = rateInLevel ? rateInLevel() : RemoteValues::Current().RateInLevel;
    // With a threshold of 3, index 1 is level 2 and returns; index 2 is level 3 and goes on.
    if (level + 1 < threshold) return;
    // Stored before the panel opens, so the prompt counts as used whatever the player answers.
    store->SetInt(PrefKeys::Rate, 1);
    if (panelRate) panelRate->SetActive(true);
}

void CanvasManager::ClosePanelNetwork() {
    // While the device is still offline the notice stays up.
    if (panelNetwork) panelNetwork->SetActive(!pw::Services::Device().IsReachable());
}
