#include "ads/AppOpenAds.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "ads/AdsCommon.h"
#include "ads/AdsConfig.h"
#include "ads/MediationAds.h"
#include "ads/NetworkAds.h"
#include "ads/ServiceCall.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsManager.h"
#include "core/GameHelper.h"
#include "core/Require.h"
#include "core/Timer.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/services/Services.h"

void AppOpenAds::Awake() {
    SingletonComponent<AppOpenAds>::Awake();
    const pw::Settings* s = pw::Settings::Current();
    AD_UNIT_ID = s ? s->GetString("ads.units.admob.app_open", "") : "";
}

void AppOpenAds::Setup() {
    pw::Ref<AppOpenAds> self = this;
    ServiceCall::Try("Starting the ad network", [&] {
        pw::AdNetworkClient& client = pw::Services::AdNetwork();
        client.SetAppPauseWhileAdShows(true);
        client.Initialize([self] {
            AppOpenAds* m = self.Get();
            if (!m) return;
            pw::Log::Warning("Load AOA ...");
            m->LoadAd();
            if (NetworkAds* admob = Require<NetworkAds>()) admob->RequestAndLoadInterstitialAd();
        });
    });
}

float AppOpenAds::LoadRetryDelay(int attempt) {
    return 3.0f * static_cast<float>(std::pow(2.0, double(std::clamp(attempt - 1, 0, 5))));
}

void AppOpenAds::LoadAd() {
    DropAd();
    pw::Ref<AppOpenAds> self = this;
    ServiceCall::Try("Loading an app-open ad", [&] {
        pw::Services::AdNetwork().LoadAppOpenAd(
            AD_UNIT_ID, pw::AdRequest{},
            [self](std::shared_ptr<pw::NetworkFullScreenAd> loaded, const pw::AdError* error) {
                if (AppOpenAds* m = self.Get())
                    m->OnAdLoaded(std::move(loaded), error);
                else if (loaded)
                    ServiceCall::Try("Dropping an app-open ad", [&] { loaded->Destroy(); });
            });
    });
}

void AppOpenAds::OnAdLoaded(std::shared_ptr<pw::NetworkFullScreenAd> loaded, const pw::AdError* error) {
    if (error || !loaded) {
        const std::string message = error ? error->message : std::string("no ad");
        if (message != lastLoadError_) pw::Log::Error("app open ad failed to load an ad with error : " + message);
        lastLoadError_ = message;
        ++loadRetryAttempt;
        try {
            Timer::Schedule(this, LoadRetryDelay(loadRetryAttempt), [this] { LoadAd(); });
        } catch (const std::exception& e) {
            pw::Log::Error(e.what());
        }
        return;
    }
    loadRetryAttempt = 0;
    lastLoadError_.clear();
    std::string response;
    ServiceCall::Try("Reading an app-open ad", [&] { response = loaded->ResponseInfo(); });
    pw::Log::Info("App open ad loaded with response : " + response);
    // A load that overtook another replaces the ad it would have left behind.
    if (ad != loaded) DropAd();
    ad = loaded;
    RegisterEventHandlers(loaded);
}

void AppOpenAds::RegisterEventHandlers(const std::shared_ptr<pw::NetworkFullScreenAd>& loaded) {
    pw::Ref<AppOpenAds> self = this;
    std::weak_ptr<pw::NetworkFullScreenAd> weakAd = loaded;
    pw::FullScreenAdEvents events;
    events.onPaid = [weakAd](const pw::AdValue& value) {
        std::string source;
        if (auto a = weakAd.lock()) ServiceCall::Try("Reading the app-open ad source", [&] { source = a->AdSourceId(); });
        if (AnalyticsManager* fb = Require<AnalyticsManager>()) fb->LogRevenueAppOpen(source, value.valueMicros);
    };
    events.onImpressionRecorded = [] { pw::Log::Info("App open ad recorded an impression."); };
    events.onClicked = [] { pw::Log::Info("App open ad was clicked."); };
    events.onOpened = [self] {
        pw::Log::Info("Displayed app open ad");
        if (AppOpenAds* m = self.Get()) m->isShowingAd = true;
    };
    events.onClosed = [self] {
        AppOpenAds* m = self.Get();
        if (!m) return;
        pw::Log::Info("Closed app open ad");
        m->LoadAd();
        Timer::Schedule(m, 3.0f, [m] { m->isShowingAd = false; });
    };
    events.onFailedToOpen = [self](const pw::AdError&) {
        AppOpenAds* m = self.Get();
        if (!m) return;
        m->LoadAd();
        m->isShowingAd = false;
    };
    ServiceCall::Try("Subscribing to an app-open ad", [&] { loaded->SetEvents(std::move(events)); });
}

void AppOpenAds::DropAd() {
    if (!ad) return;
    std::shared_ptr<pw::NetworkFullScreenAd> old = std::move(ad);
    ad.reset();
    ServiceCall::Try("Destroying an app-open ad", [&] { old->Destroy(); });
}

void AppOpenAds::ShowAdIfAvailable() {
    const AdsCommon* ads = AdsCommon::instance.Get();
    if (pw::Services::Device().IsDevelopmentHost() || !ad || isShowingAd || (ads && !ads->appOpenMayShow)) return;
    // A player who bought "no ads" gets no ad they did not ask for; rewarded ads stay.
    if (AdsConfig::NoAdsActive()) return;
    isShowingAd = true;
    if (!ServiceCall::Try("Showing the app-open ad", [this] { ad->Show(); })) {
        // As when the ad fails to open: the next one is loaded and the flag is cleared, so a
        // refused show cannot block app-open ads for the rest of the run.
        LoadAd();
        isShowingAd = false;
        return;
    }
    pw::Log::Warning("Show AOA Done");
    if (AnalyticsManager* fb = AnalyticsManager::instance.Get()) fb->LogEvent(AnalyticsEvents::AF_AOA, "", 0);
}

void AppOpenAds::OnApplicationPause(bool paused) {
    if (paused) {
        switchAppsTime = GameHelper::CurrentTimeInSecond();
        return;
    }
    if (GameHelper::CurrentTimeInSecond() - switchAppsTime < 2) return;
    MediationAds* max = MediationAds::instance.Get();
    const bool ownAd = (max && max->showingVideoAds) || isShowingAd || RecentFullScreenAd();
    if (!ownAd) {
        ShowAdIfAvailable();
        return;
    }
    // The pause came from one of the game's own full-screen ads, or one closed only just now.
    if (max) max->showingVideoAds = false;
    isShowingAd = false;
}

// The interstitial pacing restarts when a full-screen ad goes up and again when it closes, and
// its clock stands still while the app is away. So within one capping of it, a full-screen ad
// is on screen or has just closed: a return from one the player minimised mid-ad, then closed,
// must not open an app-open ad straight after it.
bool AppOpenAds::RecentFullScreenAd() {
    const AdsCommon* ads = AdsCommon::instance.Get();
    return ads && ads->timeSinceLastAd < AdsConfig::timeAdsCapping();
}
