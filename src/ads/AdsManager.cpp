/*
 * Paces ad requests and routes them to the adapters. An interstitial must pass the time cap, waits
 * out the overlay, puts up the MREC or banner, then goes to MediationAds with a finish step that
 * restarts the timer. Rewarded ads also go to MediationAds, banners to NetworkAds. The delayed
 * steps check a Ref to the manager before acting, and adapters are looked up at each call because
 * they may be absent.
 */
#include "ads/AdsManager.h"

#include "ads/AdsConfig.h"
#include "ads/MediationAds.h"
#include "ads/NetworkAds.h"
#include "analytics/RemoteValues.h"
#include "core/PrefKeys.h"
#include "core/Timer.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"

int AdsManager::RateInLevel() const { return RemoteValues::Current().RateInLevel; }
void AdsManager::SetRateInLevel(int level) { RemoteValues::Current().RateInLevel = level; }

void AdsManager::Awake() {
    // While a first instance is registered, a later one leaves it in place, but the steps below
    // still run for it.
    if (!instance) {
        instance = this;
        AdsCommon::instance = this;
        if (pw::Runtime* runtime = pw::Runtime::Current()) runtime->DontDestroyOnLoad(gameObject());
    }
    pw::Device& device = pw::Services::Device();
    device.SetVSyncCount(0);
    device.SetTargetFrameRate(kTargetFrameRate);
    timeSinceLastAd = 0;
    timeSinceLastAdBanner = 100;
    if (pw::PreferenceStore* store = pw::PreferenceStore::Current()) {
        store->SetInt(PrefKeys::AdsShowResume, 0);
        // Written only when absent, so a choice saved by SetAdResume survives a restart.
        if (!store->HasKey(ad_resume_config)) store->SetInt(ad_resume_config, 0);
    }
}

void AdsManager::Update() {
    // Game time: the timers run slower while the game is slowed down.
    const float dt = pw::Time::deltaTime();
    timeSinceLastAd += dt;
    timeSinceLastAdBanner += dt;
}

void AdsManager::ShowInterstitial(Callback /*callback*/, bool isScaleTime) {
    // A request that comes too early is dropped, not queued: with a cap of 25, one at 24.9 s does
    // nothing and one at 25 s goes on.
    if (timeSinceLastAd < AdsConfig::timeAdsCapping()) return;
    pw::Ref<AdsManager> self = this;
    auto afterSplash = [self, isScaleTime] {
        if (AdsManager* m = self.Get()) m->ShowInterstitialAfterSplash(isScaleTime);
    };
    // The hook is tested first because calling an empty std::function throws. An unset hook and
    // one that returns false both lead to the timer below.
    if (!showAdsSplash || !showAdsSplash(afterSplash, kSplashSeconds)) {
        // Without a canvas there is no overlay, but the request keeps its timing and finish step.
        pw::Log::Warning(
            "[ads] no pre-ad overlay is set (AdsManager::showAdsSplash): the overlay is skipped. Create the "
            "CanvasManager in the loading scene after the AdsManager.");
        Timer::Schedule(this, kSplashSeconds, afterSplash);
    }
}

void AdsManager::ShowInterstitialAfterSplash(bool isScaleTime) {
    // The slow-down waits until the overlay is over, since the overlay counts game time: at 0.3,
    // its one second would last about 3.3 real seconds.
    if (isScaleTime) pw::Time::SetTimeScale(kAdTimeScale);
    ShowMrec();
    pw::Ref<AdsManager> self = this;
    auto finish = [self] {
        if (AdsManager* m = self.Get()) m->FinishInterstitial();
    };
    // Without the adapter the finish step runs at once, so the next request still waits out the
    // full cap.
    if (MediationAds* max = MediationAds::instance.Get())
        max->ShowInterstitial("", finish);
    else
        finish();
}

void AdsManager::FinishInterstitial() {
    timeSinceLastAd = 0;
    if (pw::PreferenceStore* store = pw::PreferenceStore::Current()) store->SetInt(PrefKeys::AdsShowResume, 0);
}

void AdsManager::ShowReward(const std::string& placement, Callback callback) {
    MediationAds* max = MediationAds::instance.Get();
    if (!max) {
        // The callback is not run here, because running it would grant a reward for an ad nobody
        // saw.
        pw::Log::Warning("[ads] no MaxManager: the rewarded ad \"" + placement + "\" cannot be shown.");
        return;
    }
    max->ShowRewardedAd(placement, std::move(callback), nullptr);
}

bool AdsManager::IsRewardReady() const {
    MediationAds* max = MediationAds::instance.Get();
    return max && max->isRewardedAvailable();
}

void AdsManager::ShowBanner() {
    if (timeSinceLastAdBanner < AdsConfig::timeAdsCappingBanner()) return;
    if (NetworkAds* admob = NetworkAds::instance.Get()) admob->ShowBanner();
}

void AdsManager::HideBanner() {
    if (NetworkAds* admob = NetworkAds::instance.Get()) admob->HideBanner();
}

void AdsManager::ShowMrec() {
    MediationAds* max = MediationAds::instance.Get();
    // All three conditions are needed: the adapter, a loaded MREC and the remote switch. Otherwise
    // the banner is requested in its place.
    if (max && max->isMrecLoaded && AdsConfig::isUseMrec()) {
        max->ShowMrec();
        if (MrecBanner* close = mrecBanner.Get()) {
            pw::Ref<AdsManager> self = this;
            // Set before the close control is activated, so it is ready for the first touch.
            close->onClose = [self] {
                if (self) self->HideMrec();
            };
            close->gameObject()->SetActive(true);
        }
        HideBanner();
    } else {
        ShowBanner();
    }
}

void AdsManager::HideMrec() {
    // The banner cap still applies here, so a request made too soon shows no banner.
    ShowBanner();
    if (MediationAds* max = MediationAds::instance.Get()) max->HideMrec();
}

void AdsManager::SetAdResume(bool isShowAdResume) {
    if (pw::PreferenceStore* store = pw::PreferenceStore::Current())
        store->SetInt(ad_resume_config, isShowAdResume ? 1 : 0);
}
