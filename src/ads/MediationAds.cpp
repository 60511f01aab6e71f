/*
 * Connects the game to the mediation client for interstitials, rewarded ads, the MREC and a
 * banner. Setup starts the client, and its initialized callback subscribes to the events and
 * requests the first interstitial, rewarded ad and MREC. A show call parks the caller's callbacks
 * in members, and a later hidden or display-failed event runs them, so those slots link two
 * separate moments. Failed interstitial and rewarded loads are repeated on a timer whose delay
 * grows with a counter that a successful load resets. If mediation has no interstitial ready, the
 * request goes to NetworkAds with the same finish callback.
 */
#include "ads/MediationAds.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "ads/AdsCommon.h"
#include "ads/AdsConfig.h"
#include "ads/NetworkAds.h"
#include "ads/ServiceCall.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsManager.h"
#include "core/Require.h"
#include "core/Timer.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/services/Services.h"

namespace {

// Builds a key such as "ads.units.max.banner" from the two parts; without a current settings
// object the id is empty.
std::string UnitSetting(const char* network, const char* format) {
    const pw::Settings* s = pw::Settings::Current();
    return s ? s->GetString(std::string("ads.units.") + network + "." + format, "") : "";
}

// Callers test the result before use, so without a manager the event is simply not logged and the
// ad flow goes on.
AnalyticsManager* Analytics() { return Require<AnalyticsManager>(); }

// On such a host the show methods return before touching the service; interstitials and rewarded
// ads still run their finish callback, so the game flow continues as if an ad had completed.
bool DevelopmentHost() { return pw::Services::Device().IsDevelopmentHost(); }

// Evaluated at every use rather than stored, so the Android ids apply until an AdsCommon instance
// exists.
bool IosUnits() { return AdsCommon::instance && AdsCommon::instance->isIOS; }

// A closed rewarded ad holds the next interstitial back for a full capping.
void RestartAdPacing() {
    // ShowInterstitial compares this counter with the capping, so after a reset it skips ads until
    // the counter has reached the capping again.
    if (AdsCommon* ads = Require<AdsCommon>()) ads->timeSinceLastAd = 0;
}

// Binds a service callback to a method of the live instance; a callback that arrives after
// the instance is gone does nothing.
template <class... Args>
std::function<void(const std::string&, Args...)> Bind(MediationAds* self,
                                                      void (MediationAds::*method)(const std::string&, Args...)) {
    // Args is deduced from the handler, so the same helper fits handlers that take an AdInfo, an
    // AdError or both, as well as the reward handler with its label and amount.
    pw::Ref<MediationAds> ref = self;
    return [ref, method](const std::string& unit, Args... args) {
        if (MediationAds* m = ref.Get()) (m->*method)(unit, args...);
    };
}

}  // namespace

// The unit ids are read once here, so a later change of the settings does not reach them. They
// must be filled before the client reports that it is initialized, because the first loads use
// them at once.
void MediationAds::Awake() {
    SingletonComponent<MediationAds>::Awake();
    interstitialAdUnitId = UnitSetting("max", "interstitial");
    rewardedAdUnitId = UnitSetting("max", "rewarded");
    bannerAdUnitId = UnitSetting("max", "banner");
    mrecAdUnitId = UnitSetting("max", "mrec");
    interstitialAdUnitIdIos = UnitSetting("max_ios", "interstitial");
    rewardedAdUnitIdIos = UnitSetting("max_ios", "rewarded");
    bannerAdUnitIdIos = UnitSetting("max_ios", "banner");
    mrecAdUnitIdIos = "";
}

// Returns a reference to a member, not a copy, so it must not be kept beyond the life of this
// component. The platform is checked on each call.
const std::string& MediationAds::InterUnit() const {
    return IosUnits() ? interstitialAdUnitIdIos : interstitialAdUnitId;
}
const std::string& MediationAds::RewardedUnit() const { return IosUnits() ? rewardedAdUnitIdIos : rewardedAdUnitId; }
const std::string& MediationAds::BannerUnit() const { return IosUnits() ? bannerAdUnitIdIos : bannerAdUnitId; }
const std::string& MediationAds::MrecUnit() const { return IosUnits() ? mrecAdUnitIdIos : mrecAdUnitId; }

// Runs a copy, because the callback may start a new request that assigns to the very slot it came
// from, which would destroy the function while it is executing. An empty callback is ignored, and
// unlike RunAndClear the slot keeps its value afterwards.
void MediationAds::Run(const Callback& callback) {
    Callback copy = callback;
    if (copy) copy();
}

void MediationAds::RunAndClear(Callback& slot) {
    Callback callback = std::move(slot);
    // A moved-from std::function is valid but unspecified, so the slot is emptied explicitly;
    // otherwise a second event might still find something to run.
    slot = nullptr;
    if (callback) callback();
}

// Doubles up to the third failure and then stays level: attempts 1, 2 and 3 give 2, 4 and 8
// seconds, and attempt 10 still gives 8.
float MediationAds::InterstitialRetryDelay(int attempt) {
    return static_cast<float>(std::pow(2.0, double(std::min(3, attempt))));
}

// Same doubling with a higher ceiling: attempt 1 gives 2 seconds, attempt 5 gives 32, and from
// attempt 8 on it stays at 256.
float MediationAds::RewardedRetryDelay(int attempt) {
    return static_cast<float>(std::pow(2.0, double(std::min(8, attempt))));
}

// --- Set-up ---

void MediationAds::Setup() {
    // The initialized callback can arrive long after this call, so it holds a Ref that it checks
    // instead of a plain this.
    pw::Ref<MediationAds> self = this;
    // The account key is a setting and a secret: it goes to the library and nowhere else.
    const pw::Settings* settings = pw::Settings::Current();
    const std::string key = settings ? settings->GetString("ads.mediation_key", "") : "";
    ServiceCall::Try("Starting the mediation service", [&] {
        pw::MediationClient& client = pw::Services::Mediation();
        // Registered before Initialize, so the report cannot be missed even if initialization
        // finishes quickly.
        client.SetInitializedCallback([self](const pw::MediationConfiguration& configuration) {
            if (MediationAds* m = self.Get()) m->OnSdkInitialized(configuration);
        });
        client.Initialize(key);
    });
}

// The first loads start from here because the client must be initialized before it is asked for
// ads. The banner is not part of this sequence; InitializeBannerAds creates it when called.
void MediationAds::OnSdkInitialized(const pw::MediationConfiguration&) {
    pw::Log::Info("MAX SDK Initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeMRecAds();
}

void MediationAds::InitializeInterstitialAds() {
    pw::MediationAdEvents events;
    events.onLoaded = Bind(this, &MediationAds::OnInterstitialLoadedEvent);
    events.onLoadFailed = Bind(this, &MediationAds::OnInterstitialLoadFailedEvent);
    events.onDisplayFailed = Bind(this, &MediationAds::OnInterstitialDisplayFailedEvent);
    events.onHidden = Bind(this, &MediationAds::OnInterstitialHiddenEvent);
    events.onClicked = Bind(this, &MediationAds::OnInterstitialClickedEvent);
    events.onRevenuePaid = Bind(this, &MediationAds::OnRevenuePaidEvent);
    events.onDisplayed = Bind(this, &MediationAds::OnInterstitialDisplayedEvent);
    // The lambda captures the local events by reference and moves them into the client, which
    // relies on Try running it before returning. Subscribing comes before the load below so that
    // the result of the first load reaches the handlers.
    ServiceCall::Try("Subscribing to mediation interstitials",
                     [&] { pw::Services::Mediation().SetInterstitialEvents(std::move(events)); });
    LoadInterstitial();
}

void MediationAds::InitializeRewardedAds() {
    pw::MediationAdEvents events;
    events.onLoaded = Bind(this, &MediationAds::OnRewardedAdLoadedEvent);
    events.onLoadFailed = Bind(this, &MediationAds::OnRewardedAdLoadFailedEvent);
    events.onDisplayFailed = Bind(this, &MediationAds::OnRewardedAdDisplayFailedEvent);
    events.onDisplayed = Bind(this, &MediationAds::OnRewardedAdDisplayedEvent);
    events.onClicked = Bind(this, &MediationAds::OnRewardedAdClickedEvent);
    events.onHidden = Bind(this, &MediationAds::OnRewardedAdHiddenEvent);
    // This handler only records the reward; OnRewardedAdHiddenEvent reads the record and picks the
    // callback, so the two subscriptions depend on each other.
    events.onRewardReceived = Bind(this, &MediationAds::OnRewardedAdReceivedRewardEvent);
    events.onRevenuePaid = Bind(this, &MediationAds::OnRevenuePaidEvent);
    ServiceCall::Try("Subscribing to rewarded ads", [&] { pw::Services::Mediation().SetRewardedEvents(std::move(events)); });
    LoadRewardedAd();
}

void MediationAds::InitializeMRecAds() {
    // Stays false until the loaded event arrives, and a failed load puts it back to false.
    isMrecLoaded = false;
    pw::MediationAdEvents events;
    events.onLoaded = Bind(this, &MediationAds::OnMRecAdLoadedEvent);
    events.onLoadFailed = Bind(this, &MediationAds::OnMRecAdLoadFailedEvent);
    events.onClicked = [](const std::string&, const pw::AdInfo&) {};
    events.onRevenuePaid = Bind(this, &MediationAds::OnMRecAdRevenuePaidEvent);
    events.onExpanded = [](const std::string&, const pw::AdInfo&) {};
    events.onCollapsed = [](const std::string&, const pw::AdInfo&) {};
    ServiceCall::Try("Creating the MREC", [&] {
        pw::MediationClient& client = pw::Services::Mediation();
        // The order matters: the MREC must exist before it can be loaded, and the events are set
        // before the load so that its outcome is seen.
        client.CreateMRec(MrecUnit(), pw::AdPosition::BottomCenter);
        client.SetMrecEvents(std::move(events));
        client.LoadMRec(MrecUnit());
    });
}

// Also the way back after a failed banner load, so it has to work when a banner was created
// before.
void MediationAds::InitializeBannerAds() {
    // Setting the events replaces the earlier set, so a re-created banner never doubles them.
    pw::MediationAdEvents events;
    events.onRevenuePaid = Bind(this, &MediationAds::OnRevenuePaidEvent);
    events.onLoaded = Bind(this, &MediationAds::OnBannerAdLoadedEvent);
    events.onLoadFailed = Bind(this, &MediationAds::OnBannerAdLoadFailedEvent);
    ServiceCall::Try("Creating the mediation banner", [&] {
        pw::MediationClient& client = pw::Services::Mediation();
        client.CreateBanner(BannerUnit(), pw::AdPosition::BottomCenter);
        // The extra parameter and the background are set before LoadBanner so that the first load
        // already uses them.
        client.SetBannerExtraParameter(BannerUnit(), "adaptive_banner", "true");
        client.SetBannerBackgroundColor(BannerUnit(), pw::AdColor{0, 0, 0, 1});
        client.LoadBanner(BannerUnit());
        client.SetBannerEvents(std::move(events));
    });
}

// --- Interstitial ---

void MediationAds::LoadInterstitial() {
    // Returning here also ends the retry chain, since no load means no failure event to schedule
    // another. A later call has to start it again; ShowInterstitial makes one when neither
    // mediation nor the network has an ad.
    if (AdsConfig::NoAdsActive() || !pw::Services::Device().IsReachable()) return;
    ServiceCall::Try("Loading a mediation interstitial", [this] { pw::Services::Mediation().LoadInterstitial(InterUnit()); });
}

// Starts no load, it only asks whether an ad is ready; a query that fails counts as not ready
// because the flag starts as false.
bool MediationAds::IsLoadInterstitial() {
    bool ready = false;
    ServiceCall::Try("Asking for a mediation interstitial",
                     [&] { ready = pw::Services::Mediation().IsInterstitialReady(InterUnit()); });
    return ready;
}

// Tries mediation first, then the direct network, and otherwise gives up. In each skipped or lost
// case OnFinish runs immediately, so a caller can put the next game step there without knowing
// whether an ad appeared.
void MediationAds::ShowInterstitial(const std::string& /*placement*/, Callback OnFinish) {
    AdsCommon* ads = Require<AdsCommon>();
    const bool adsOff = AdsConfig::NoAdsActive() || AdsConfig::MarketingBuild();
    // The comparison is strict: with a capping of 30, a counter of 12 skips the ad and a counter
    // of exactly 30 lets it through. Without AdsCommon there is no capping.
    const bool capped = ads && ads->timeSinceLastAd < AdsConfig::timeAdsCapping();
    if (DevelopmentHost() || adsOff || capped) {
        Run(OnFinish);
        return;
    }
    try {
        // Copied rather than moved, because OnFinish is still needed below for the network show
        // and for the checks before the finish step. The stored copy serves the hidden and
        // display-failed events.
        OnInter_Finish = OnFinish;
        // Logged only once the skip checks have passed. Unless something throws, each attempt is
        // then matched by one outcome event: INTER_MAX, INTER_ADMOB or INTER_LOST.
        if (AnalyticsManager* fb = Analytics()) fb->LogEvent(AnalyticsEvents::INTER_ATTEMP);
        pw::MediationClient& client = pw::Services::Mediation();
        if (client.IsInterstitialReady(InterUnit())) {
            // Reset before the show, so a second request made while this ad is still up is already
            // capped.
            if (ads) ads->timeSinceLastAd = 0;
            client.ShowInterstitial(InterUnit());
            showingVideoAds = true;
            if (AnalyticsManager* fb = Analytics()) {
                // The index is raised by one for the report, so index 4 is logged as level 5.
                fb->LogInterShow(AdsCommon::CurrentLevelIndex() + 1);
                fb->LogEvent(AnalyticsEvents::INTER_MAX);
            }
            return;
        }
        NetworkAds* admob = NetworkAds::instance.Get();
        // A lambda rather than a stored bool, because the state is asked for twice, before and
        // after the load request. The order of the tests guards against a missing instance and a
        // missing ad.
        auto networkReady = [admob] { return admob && admob->interstitialAd && admob->interstitialAd->CanShowAd(); };
        // This requests a mediation ad for a later show; the current one does not wait for it.
        if (!networkReady()) LoadInterstitial();
        if (networkReady()) {
            // NetworkAds resets the pacing itself and runs OnFinish when its ad closes. If its
            // show throws, the catch below runs the copy in OnInter_Finish instead.
            admob->ShowInterstitialAd(OnFinish);
            if (AnalyticsManager* fb = Analytics()) {
                fb->LogEvent(AnalyticsEvents::INTER_ADMOB);
                fb->LogInterShow(AdsCommon::CurrentLevelIndex() + 1);
            }
        } else {
            if (OnFinish) Run(OnInter_Finish);
            if (AnalyticsManager* fb = Analytics()) fb->LogEvent(AnalyticsEvents::INTER_LOST);
        }
    } catch (const std::exception& e) {
        // A failing service must not stop the game, so the error is logged and the finish step
        // still runs.
        pw::Log::Info(std::string("Lỗi Inter: ") + e.what());
        if (OnFinish) Run(OnInter_Finish);
    }
}

void MediationAds::OnInterstitialLoadedEvent(const std::string&, const pw::AdInfo&) {
    // The next failure starts again at the shortest delay, 2 seconds.
    interstitialRetryAttempt = 0;
    pw::Log::Info("Interstitial loaded");
    if (AnalyticsManager* fb = Analytics()) {
        fb->LogEvent(AnalyticsEvents::INTER_MAX_LOADED);
        fb->LogInterLoaded();
    }
}

void MediationAds::OnInterstitialLoadFailedEvent(const std::string&, const pw::AdError& errorInfo) {
    // Counted before the delay is computed, so the first failure waits 2 seconds rather than 1.
    // The timer goes through LoadInterstitial, which checks the no-ads state and the connection
    // again.
    interstitialRetryAttempt++;
    Timer::Schedule(this, InterstitialRetryDelay(interstitialRetryAttempt), [this] { LoadInterstitial(); });
    pw::Log::Info("Interstitial failed to load with error code: " + errorInfo.ToString());
    if (AnalyticsManager* fb = Analytics()) fb->LogEvent(AnalyticsEvents::INTER_MAX_LOAD_FAILED);
}

void MediationAds::OnInterstitialDisplayFailedEvent(const std::string&, const pw::AdError& errorInfo,
                                                    const pw::AdInfo&) {
    // The next ad is requested before the finish step, so whatever the game does in its callback
    // cannot hold the load back.
    LoadInterstitial();
    Run(OnInter_Finish);
    pw::Log::Info("Interstitial failed to display with error code: " + errorInfo.ToString());
    if (AnalyticsManager* fb = Analytics()) fb->LogEvent(AnalyticsEvents::INTER_MAX_SHOW_FAILED);
}

void MediationAds::OnInterstitialHiddenEvent(const std::string&, const pw::AdInfo&) {
    // The pacing restarted when the ad went up and restarts again in the finish step below.
    LoadInterstitial();
    // The slot keeps its callback after running; the next ShowInterstitial that passes its checks
    // overwrites it.
    Run(OnInter_Finish);
    pw::Log::Info("Interstitial dismissed");
    if (AnalyticsManager* fb = Analytics()) fb->LogEvent(AnalyticsEvents::INTER_MAX_DISMIS);
}

void MediationAds::OnInterstitialClickedEvent(const std::string&, const pw::AdInfo&) { interstitialRetryAttempt = 0; }

void MediationAds::OnInterstitialDisplayedEvent(const std::string&, const pw::AdInfo&) {
    interstitialRetryAttempt = 0;
    pw::Log::Info("Interstitial Displayed");
    if (AnalyticsManager* fb = Analytics())
        fb->LogEvent(AnalyticsEvents::SHOW_INTER_MAX, AnalyticsEvents::SHOW_INTER_MAX, 0);
}

// --- Rewarded ---

void MediationAds::LoadRewardedAd() {
    // Unlike LoadInterstitial this has no no-ads check, so rewarded ads keep loading for players
    // who no longer get interstitials.
    ServiceCall::Try("Loading a rewarded ad", [this] { pw::Services::Mediation().LoadRewardedAd(RewardedUnit()); });
}

bool MediationAds::isRewardedAvailable() {
    bool ready = false;
    ServiceCall::Try("Asking for a rewarded ad", [&] { ready = pw::Services::Mediation().IsRewardedAdReady(RewardedUnit()); });
    return ready;
}

// The result says whether a show was started, not whether a reward was earned; that is reported
// later through the callbacks. When it is false, OnFail has already run, so the caller must not
// handle the failure a second time.
bool MediationAds::ShowRewardedAd(const std::string& placement, Callback OnFinish, Callback OnFail) {
    pw::Log::Info("Call reward");
    // Kept until the ad is closed, when LogRewardComplete reports it.
    rewardPlacement_ = placement;
    if (DevelopmentHost()) {
        // Completes without an ad and leaves the stored callbacks as they are.
        Run(OnFinish);
        return true;
    }
    try {
        OnRewardAds_Complete = std::move(OnFinish);
        OnRewardAds_Fail = std::move(OnFail);
        // A reward left over from an earlier ad must not count for this one.
        receiveReward = false;
        pw::MediationClient& client = pw::Services::Mediation();
        if (!client.IsRewardedAdReady(RewardedUnit())) {
            pw::Log::Warning("Lỗi chưa load đc Video Ads");
            // The load is for the player's next try; this request fails at once instead of
            // waiting.
            LoadRewardedAd();
            Run(OnRewardAds_Fail);
            return false;
        }
        pw::Log::Info("Reward show done");
        showingVideoAds = true;
        client.ShowRewardedAd(RewardedUnit());
        return true;
    } catch (const std::exception& e) {
        pw::Log::Warning(std::string("Lỗi VideoAds: ") + e.what());
        Run(OnRewardAds_Fail);
        return false;
    }
}

void MediationAds::OnRewardedAdLoadedEvent(const std::string&, const pw::AdInfo&) {
    pw::Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void MediationAds::OnRewardedAdLoadFailedEvent(const std::string&, const pw::AdError& errorInfo) {
    rewardedRetryAttempt++;
    Timer::Schedule(this, RewardedRetryDelay(rewardedRetryAttempt), [this] { LoadRewardedAd(); });
    pw::Log::Info("Rewarded ad failed to load with error code: " + errorInfo.ToString());
}

void MediationAds::OnRewardedAdDisplayFailedEvent(const std::string&, const pw::AdError& errorInfo, const pw::AdInfo&) {
    LoadRewardedAd();
    RunAndClear(OnRewardAds_Fail);
    pw::Log::Info("Rewarded ad failed to display with error code: " + errorInfo.ToString());
}

void MediationAds::OnRewardedAdDisplayedEvent(const std::string&, const pw::AdInfo&) {
    // Cleared once more as the ad goes up, so only a reward event that follows this one counts.
    receiveReward = false;
    pw::Log::Info("Rewarded ad displayed");
    if (AnalyticsManager* fb = Analytics())
        fb->LogEvent(AnalyticsEvents::SHOW_REWARD_MAX, AnalyticsEvents::SHOW_REWARD_MAX, 0);
}

void MediationAds::OnRewardedAdClickedEvent(const std::string&, const pw::AdInfo&) {
    pw::Log::Info("Rewarded ad clicked");
}

void MediationAds::OnRewardedAdReceivedRewardEvent(const std::string&, const std::string&, int, const pw::AdInfo&) {
    // Nothing is granted yet: the completion callback waits for the hidden event, so the game
    // reacts once the ad is off the screen. The label and amount are not used.
    receiveReward = true;
    pw::Log::Info("Rewarded ad received reward");
}

// Ends the request in one of two ways depending on receiveReward: the completion callback if the
// reward arrived, the failure callback if the ad was closed without it. The unused callback is
// dropped in both cases.
void MediationAds::OnRewardedAdHiddenEvent(const std::string&, const pw::AdInfo&) {
    LoadRewardedAd();
    if (receiveReward) {
        receiveReward = false;
        // Done before the callback, so an interstitial requested from inside it is already capped.
        RestartAdPacing();
        // The request is over: its failure callback must not fire on a later stray event.
        OnRewardAds_Fail = nullptr;
        RunAndClear(OnRewardAds_Complete);
        if (AnalyticsManager* fb = Analytics()) fb->LogRewardComplete(rewardPlacement_, 0);
    } else {
        RestartAdPacing();
        // Dropped before the failure callback runs, so a stray later event cannot grant a reward
        // for an ad that was closed early.
        OnRewardAds_Complete = nullptr;
        RunAndClear(OnRewardAds_Fail);
    }
    pw::Log::Info("Rewarded ad dismissed");
}

// Shared by interstitials, rewarded ads and the banner, which the adFormat field tells apart; the
// MREC has its own handler.
void MediationAds::OnRevenuePaidEvent(const std::string&, const pw::AdInfo& adInfo) {
    if (AnalyticsManager* fb = Analytics())
        fb->LogRevenueMediation(adInfo.networkName, adInfo.adUnitId, adInfo.adFormat, adInfo.revenue);
}

// --- MREC ---

void MediationAds::OnMRecAdLoadedEvent(const std::string&, const pw::AdInfo&) { isMrecLoaded = true; }

void MediationAds::OnMRecAdLoadFailedEvent(const std::string&, const pw::AdError&) { isMrecLoaded = false; }

void MediationAds::OnMRecAdRevenuePaidEvent(const std::string&, const pw::AdInfo& adInfo) {
    ImpressionData data;
    data.AdFormat = "mrec";
    data.AdUnitIdentifier = adInfo.adUnitId;
    data.NetworkName = adInfo.networkName;
    data.Placement = adInfo.placement;
    data.Revenue = adInfo.revenue;
    // The country comes from a separate client call. If that fails, the field keeps its default
    // and the revenue is still reported.
    ServiceCall::Try("Reading the mediation country",
                     [&] { data.CountryCode = pw::Services::Mediation().Configuration().countryCode; });
    if (AnalyticsManager* fb = Analytics()) fb->LogRevenuePaid(data);
}

void MediationAds::ShowMrec() {
    if (DevelopmentHost() || AdsConfig::NoAdsActive()) return;
    try {
        pw::Services::Mediation().ShowMRec(MrecUnit());
    } catch (const std::exception& e) {
        pw::Log::Warning(std::string("Lỗi Inter: ") + e.what());
    }
}

void MediationAds::HideMrec() {
    if (DevelopmentHost() || AdsConfig::NoAdsActive()) return;
    try {
        // Brings the banner back one second later. It is scheduled before HideMRec so that the
        // banner returns even when hiding throws.
        Timer::Schedule(this, 1.0f, [this] { ShowBanner(); });
        pw::Services::Mediation().HideMRec(MrecUnit());
    } catch (const std::exception& e) {
        pw::Log::Warning(std::string("Lỗi Inter: ") + e.what());
    }
}

// --- Mediation banner ---

void MediationAds::ShowBanner() {
    if (DevelopmentHost() || AdsConfig::MarketingBuild()) return;
    pw::Log::Warning("Call Show banner");
    try {
        pw::MediationClient& client = pw::Services::Mediation();
        client.LoadBanner(BannerUnit());
        client.ShowBanner(BannerUnit());
    } catch (const std::exception& e) {
        pw::Log::Warning(std::string("[ads] The mediation banner could not be shown: ") + e.what());
    }
}

void MediationAds::HideBanner() {
    // Try deals with a failing client, which lets the banner's loaded event call this without a
    // catch of its own.
    ServiceCall::Try("Hiding the mediation banner", [this] { pw::Services::Mediation().HideBanner(BannerUnit()); });
}

// A freshly loaded banner stays hidden until ShowBanner.
void MediationAds::OnBannerAdLoadedEvent(const std::string&, const pw::AdInfo&) { HideBanner(); }

void MediationAds::OnBannerAdLoadFailedEvent(const std::string&, const pw::AdError&) {
    if (AnalyticsManager* fb = Analytics()) fb->LogEvent(AnalyticsEvents::LOAD_BANNER_MAX);
    InitializeBannerAds();
}
