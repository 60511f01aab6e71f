/*
 * Loads, shows and reports interstitials and banners taken straight from the ad network client. A
 * single interstitial is held at a time: it is loaded, given its event handlers, shown, then
 * destroyed and replaced by a new load when it closes or fails to open. A banner is rebuilt from
 * nothing on each load and shows itself once loaded. Failed interstitial loads are retried with a
 * growing delay, failed banner loads after a fixed one. Paid events of both formats meet in
 * ReportRevenue.
 */
#include "ads/NetworkAds.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "ads/AdsCommon.h"
#include "ads/AdsConfig.h"
#include "ads/ServiceCall.h"
#include "analytics/AnalyticsManager.h"
#include "core/Require.h"
#include "core/Timer.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/services/Services.h"

namespace {

// The key is completed by the format, as in "ads.units.admob.banner"; without a current settings
// object the id is empty.
std::string UnitSetting(const char* format) {
    const pw::Settings* s = pw::Settings::Current();
    return s ? s->GetString(std::string("ads.units.admob.") + format, "") : "";
}

AnalyticsManager* Analytics() { return Require<AnalyticsManager>(); }

}  // namespace

void NetworkAds::Awake() {
    SingletonComponent<NetworkAds>::Awake();
    adUnitIdInter_ = UnitSetting("interstitial");
    adUnitIdBanner_ = UnitSetting("banner");
}

// Attempts 1 to 4 wait 2, 4, 8 and 16 seconds, and later ones stay at 16.
float NetworkAds::InterstitialRetryDelay(int attempt) {
    return static_cast<float>(std::pow(2.0, double(std::min(4, attempt))));
}

void NetworkAds::PrintStatus(const std::string& message) { pw::Log::Info(message); }

// --- Interstitial ---

void NetworkAds::RequestAndLoadInterstitialAd() {
    // The held ad goes first, so no interstitial is ready from here until the new load succeeds.
    DestroyInterstitialAd();
    pw::Ref<NetworkAds> self = this;
    ServiceCall::Try("Loading a network interstitial", [&] {
        pw::Services::AdNetwork().LoadInterstitial(
            adUnitIdInter_, pw::AdRequest{},
            [self](std::shared_ptr<pw::NetworkFullScreenAd> ad, const pw::AdError* error) {
                // The load can finish after this component is gone. The ad then has no owner to
                // show or release it, so it is destroyed on arrival.
                if (NetworkAds* m = self.Get())
                    m->OnInterstitialLoaded(std::move(ad), error);
                else if (ad)
                    ServiceCall::Try("Dropping a network interstitial", [&] { ad->Destroy(); });
            });
    });
}

void NetworkAds::OnInterstitialLoaded(std::shared_ptr<pw::NetworkFullScreenAd> ad, const pw::AdError* error) {
    // An error and a missing ad are treated alike, since either leaves nothing to show.
    if (error || !ad) {
        pw::Log::Info("interstitial ad failed to load an ad with error : " +
                      (error ? error->ToString() : std::string("no ad")));
        interstitialRetryAttempt++;
        Timer::Schedule(this, InterstitialRetryDelay(interstitialRetryAttempt), [this] { RequestAndLoadInterstitialAd(); });
        return;
    }
    std::string response;
    // The response text is only for the log; if reading it fails, it stays empty and the ad is
    // kept all the same.
    ServiceCall::Try("Reading a network interstitial", [&] { response = ad->ResponseInfo(); });
    pw::Log::Info("Interstitial ad loaded with response : " + response);
    interstitialRetryAttempt = 0;
    // Only one interstitial is kept: a load that overtook another replaces it.
    if (interstitialAd && interstitialAd != ad) DestroyInterstitialAd();
    interstitialAd = ad;
    RegisterEventHandlers(ad);
    if (AnalyticsManager* fb = Analytics()) fb->LogInterLoaded();
}

// Handlers belong to one ad object, so each newly loaded ad needs its own registration. They hold
// a Ref because the ad may report after this component is gone.
void NetworkAds::RegisterEventHandlers(const std::shared_ptr<pw::NetworkFullScreenAd>& ad) {
    pw::Ref<NetworkAds> self = this;
    pw::FullScreenAdEvents events;
    events.onPaid = [self](const pw::AdValue& value) {
        if (NetworkAds* m = self.Get()) {
            pw::Log::Info("Interstitial revenue paid");
            m->ReportRevenue("interstitial", value.valueMicros);
        }
    };
    events.onImpressionRecorded = [] { pw::Log::Info("Interstitial ad recorded an impression."); };
    events.onClicked = [] { pw::Log::Info("Interstitial ad was clicked."); };
    events.onOpened = [] { pw::Log::Info("Interstitial ad full screen content opened."); };
    events.onClosed = [self] {
        NetworkAds* m = self.Get();
        if (!m) return;
        pw::Log::Info("Interstitial ad full screen content closed.");
        // A full-screen ad can be shown once, so it is released and its successor requested before
        // the game continues.
        m->DestroyInterstitialAd();
        m->RequestAndLoadInterstitialAd();
        if (AnalyticsManager* fb = Analytics()) fb->LogAdsInterShowAdmob();
        // Copied to a local, because the callback may lead to another show, which assigns
        // onInterFinish while the copy is still running.
        Callback finish = m->onInterFinish;
        if (finish) finish();
    };
    events.onFailedToOpen = [self](const pw::AdError& error) {
        NetworkAds* m = self.Get();
        if (!m) return;
        pw::Log::Info("Interstitial ad failed to open full screen content with error : " + error.ToString());
        m->DestroyInterstitialAd();
        m->RequestAndLoadInterstitialAd();
        if (AnalyticsManager* fb = Analytics()) fb->LogAdsInterDisplayFailAdmob();
    };
    ServiceCall::Try("Subscribing to a network interstitial", [&] { ad->SetEvents(std::move(events)); });
}

void NetworkAds::ReportRevenue(const char* format, int64_t valueMicros) {
    ImpressionData data;
    data.AdFormat = format;
    // The network reports millionths of a currency unit, so 2500 micros become 0.0025.
    data.Revenue = double(valueMicros) / 1000000.0;
    data.NetworkName = kNetworkLabel;
    data.AdUnitIdentifier = kNetworkLabel;
    data.CountryCode = kNetworkLabel;
    data.Placement = kNetworkLabel;
    if (AnalyticsManager* fb = Analytics()) fb->LogRevenuePaid(data);
}

// OnFinish is stored and runs when the ad closes. With no ad ready it is not run, so a caller
// checks readiness first, as MediationAds::ShowInterstitial does.
void NetworkAds::ShowInterstitialAd(Callback OnFinish) {
    if (interstitialAd && interstitialAd->CanShowAd()) {
        // Reset before the show, so interstitial requests made while the ad is up are already
        // capped.
        if (AdsCommon* ads = Require<AdsCommon>()) ads->timeSinceLastAd = 0;
        onInterFinish = std::move(OnFinish);
        // A failure of the show is left to the caller, the mediation adapter, which catches it
        // and still runs the interstitial's finish step.
        interstitialAd->Show();
        return;
    }
    if (AnalyticsManager* fb = Analytics()) fb->LogAdsInterLoadFailAdmob();
    PrintStatus("Interstitial ad is not ready yet.");
}

// No ad, an ad that cannot be shown and a failing query all give false.
bool NetworkAds::IsInterReady() {
    bool ready = false;
    ServiceCall::Try("Asking for a network interstitial", [&] { ready = interstitialAd && interstitialAd->CanShowAd(); });
    return ready;
}

void NetworkAds::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    // The member is emptied before Destroy is called, so code that runs during the call, or after
    // it fails, cannot find a half-destroyed ad.
    std::shared_ptr<pw::NetworkFullScreenAd> ad = std::move(interstitialAd);
    interstitialAd.reset();
    ServiceCall::Try("Destroying a network interstitial", [&] { ad->Destroy(); });
}

// --- Banner ---

void NetworkAds::ShowBanner() {
    if (AdsConfig::NoAdsActive() || AdsConfig::MarketingBuild()) return;
    try {
        LoadBannerAd();
    } catch (const std::exception&) {
        // A banner that cannot be built this time is simply not shown.
    }
}

void NetworkAds::LoadBannerAd() {
    if (bannerView_) {
        pw::Log::Info("Destroying banner view.");
        // The old view is removed before a new one is created, so that two banners never overlap
        // at the bottom of the screen.
        std::shared_ptr<pw::NetworkBannerView> old = std::move(bannerView_);
        bannerView_.reset();
        ServiceCall::Try("Destroying the banner view", [&] { old->Destroy(); });
    }
    // The retry timer calls this too, so a failure is caught here rather than by ShowBanner.
    ServiceCall::Try("Loading a network banner", [this] {
        pw::AdNetworkClient& client = pw::Services::AdNetwork();
        // Measured again for each new view, so the banner fits the screen width at that moment.
        const pw::AdSize size = client.AnchoredAdaptiveBannerSize(client.ScreenWidthDp());
        bannerView_ = client.CreateBannerView(adUnitIdBanner_, size, pw::AdPosition::BottomCenter);
        if (!bannerView_) return;
        pw::AdRequest request;
        pw::Log::Info("Loading banner ad.");
        // Asks for a banner that opens large and can be collapsed towards the bottom edge, but
        // only when the MREC is not in use.
        if (!AdsConfig::isUseMrec()) request.extras["collapsible"] = "bottom";
        // Registered before Load so that the result of this load is not missed.
        RegisterBannerEvents(bannerView_);
        bannerView_->Load(request);
    });
}

void NetworkAds::RegisterBannerEvents(const std::shared_ptr<pw::NetworkBannerView>& view) {
    pw::Ref<NetworkAds> self = this;
    // The view stores these handlers, so a shared_ptr inside them would make it keep itself alive.
    // With a weak one, a late event from a view already released finds nothing to show.
    std::weak_ptr<pw::NetworkBannerView> weakView = view;
    pw::BannerViewEvents events;
    events.onLoaded = [self, weakView] {
        auto v = weakView.lock();
        if (!self || !v) return;
        ServiceCall::Try("Showing the network banner", [&] {
            pw::Log::Info("Banner view loaded an ad with response : " + v->ResponseInfo());
            v->Show();
        });
        // Restarts the banner's time count on each load, even if showing it failed just above.
        if (AdsCommon* ads = Require<AdsCommon>()) ads->timeSinceLastAdBanner = 0;
    };
    events.onLoadFailed = [self](const pw::AdError& error) {
        NetworkAds* m = self.Get();
        if (!m) return;
        pw::Log::Info("Banner view failed to load an ad with error : " + error.ToString());
        try {
            // The delay stays at 4 seconds however many loads fail. LoadBannerAd then builds a
            // fresh view instead of reusing the failed one.
            Timer::Schedule(m, 4.0f, [m] { m->LoadBannerAd(); });
        } catch (const std::exception& e) {
            pw::Log::Info(e.what());
        }
    };
    events.onPaid = [self](const pw::AdValue& value) {
        NetworkAds* m = self.Get();
        if (!m) return;
        m->ReportRevenue("bannerView", value.valueMicros);
        if (AnalyticsManager* fb = Analytics()) fb->LogBannerShow(AdsCommon::CurrentLevelIndex() + 1);
    };
    events.onImpressionRecorded = [] { pw::Log::Info("Banner view recorded an impression."); };
    events.onClicked = [] { pw::Log::Info("Banner view was clicked."); };
    events.onOpened = [] { pw::Log::Info("Banner view full screen content opened."); };
    events.onClosed = [] { pw::Log::Info("Banner view full screen content closed."); };
    view->SetEvents(std::move(events));
}

// Only hides: the view stays in bannerView_ until the next LoadBannerAd destroys and replaces it.
void NetworkAds::HideBanner() {
    if (!bannerView_) return;
    try {
        bannerView_->Hide();
    } catch (const std::exception&) {
        // Hiding a banner that is already gone needs no report.
    }
}
