/*
 * Runs the mediation service's interstitial, rewarded, MREC and banner ads and reports their
 * events and revenue to analytics. Setup starts the service, whose initialised callback subscribes
 * to the first three formats and requests their first loads. A full-screen show stores the
 * caller's callbacks in members, and the service's later events run them, so one request per
 * format is tracked at a time. Failed full-screen loads are retried on a timer with growing
 * delays. Interstitials fall back to the direct network's ad, and share one pacing clock in
 * AdsCommon with rewarded ads.
 */
#include "ads/MaxManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "ads/AdmobManager.h"
#include "ads/AdsCommon.h"
#include "ads/AdsConfig.h"
#include "ads/ServiceCall.h"
#include "analytics/FirebaseEventID.h"
#include "analytics/FirebaseManager.h"
#include "core/Require.h"
#include "core/Timer.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/services/Services.h"

namespace {

// Joins the parts into one settings key, so "max" and "banner" read ads.units.max.banner. A
// missing settings object gives an empty id.
std::string UnitSetting(const char* network, const char* format) {
    const pw::Settings* s = pw::Settings::Instance();
    return s ? s->GetString(std::string("ads.units.") + network + "." + format, "") : "";
}

// Looked up at each use, and the callers test the result, so ads carry on when there is no
// analytics object.
FirebaseManager* Firebase() { return Require<FirebaseManager>(); }

bool DevelopmentHost() { return pw::Services::Device().IsDevelopmentHost(); }

// Asked again at each use rather than stored: until AdsCommon exists the answer is false and the
// non-iOS ids are used.
bool IosUnits() { return AdsCommon::ins && AdsCommon::ins->isIOS; }

// A closed rewarded ad holds the next interstitial back for a full capping.
void RestartAdPacing() {
    if (AdsCommon* ads = Require<AdsCommon>()) ads->_timeWatchAdsLastest = 0;
}

// Binds a service callback to a method of the live instance; a callback that arrives after
// the instance is gone does nothing.
template <class... Args>
std::function<void(const std::string&, Args...)> Bind(MaxManager* self,
                                                     void (MaxManager::*method)(const std::string&, Args...)) {
    pw::Ref<MaxManager> ref = self;
    return [ref, method](const std::string& unit, Args... args) {
        if (MaxManager* m = ref.Get()) (m->*method)(unit, args...);
    };
}

}  // namespace

void MaxManager::Awake() {
    SingletonComponent<MaxManager>::Awake();
    _InterstitialAdUnitId = UnitSetting("max", "interstitial");
    _RewardedAdUnitId = UnitSetting("max", "rewarded");
    _BannerAdUnitId = UnitSetting("max", "banner");
    _MrecAdUnitId = UnitSetting("max", "mrec");
    InterstitialAdUnitId_IOS = UnitSetting("max_ios", "interstitial");
    RewardedAdUnitId_IOS = UnitSetting("max_ios", "rewarded");
    BannerAdUnitId_IOS = UnitSetting("max_ios", "banner");
    MrecAdUnitId_IOS = "";
}

const std::string& MaxManager::InterUnit() const {
    return IosUnits() ? InterstitialAdUnitId_IOS : _InterstitialAdUnitId;
}
const std::string& MaxManager::RewardedUnit() const {
    return IosUnits() ? RewardedAdUnitId_IOS : _RewardedAdUnitId;
}
const std::string& MaxManager::BannerUnit() const {
    return IosUnits() ? BannerAdUnitId_IOS : _BannerAdUnitId;
}
const std::string& MaxManager::MrecUnit() const { return IosUnits() ? MrecAdUnitId_IOS : _MrecAdUnitId; }

// Runs a copy, because the callback may start another ad and so overwrite the very slot it was
// called from. The slot stays filled afterwards; use RunAndClear where a second event must not
// repeat the call.
void MaxManager::Run(const Callback& callback) {
    Callback copy = callback;
    if (copy) copy();
}

// Empties the slot before the call, so a callback that starts a new request can store its own
// callbacks without having them wiped on return. The explicit null is needed because a moved-from
// std::function has no guaranteed state.
void MaxManager::RunAndClear(Callback& slot) {
    Callback callback = std::move(slot);
    slot = nullptr;
    if (callback) callback();
}

// Seconds before the next load, doubling up to a ceiling: failures 1, 2 and 3 give 2, 4 and 8, and
// later ones stay at 8.
float MaxManager::InterstitialRetryDelay(int attempt) {
    return static_cast<float>(std::pow(2.0, double(std::min(3, attempt))));
}

// The same doubling with a higher ceiling: the first failure waits 2 seconds, the fifth 32, and
// from the eighth on 256.
float MaxManager::RewardedRetryDelay(int attempt) {
    return static_cast<float>(std::pow(2.0, double(std::min(8, attempt))));
}

// --- Set-up ---

void MaxManager::Setup() {
    pw::Ref<MaxManager> self = this;
    // The account key is a setting and a secret: it goes to the library and nowhere else.
    const pw::Settings* settings = pw::Settings::Instance();
    const std::string key = settings ? settings->GetString("ads.mediation_key", "") : "";
    ServiceCall::Try("Starting the mediation service", [&] {
        pw::MediationClient& client = pw::Services::Mediation();
        // Registered before Initialize, so the callback is in place however soon the service
        // finishes starting.
        client.SetInitializedCallback([self](const pw::MediationConfiguration& configuration) {
            if (MaxManager* m = self.Get()) m->OnSdkInitialized(configuration);
        });
        client.Initialize(key);
    });
}

void MaxManager::OnSdkInitialized(const pw::MediationConfiguration&) {
    pw::Log::Info("MAX SDK Initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeMRecAds();
}

void MaxManager::InitializeInterstitialAds() {
    pw::MediationAdEvents events;
    events.onLoaded = Bind(this, &MaxManager::OnInterstitialLoadedEvent);
    events.onLoadFailed = Bind(this, &MaxManager::OnInterstitialLoadFailedEvent);
    events.onDisplayFailed = Bind(this, &MaxManager::OnInterstitialDisplayFailedEvent);
    events.onHidden = Bind(this, &MaxManager::OnInterstitialHiddenEvent);
    events.onClicked = Bind(this, &MaxManager::OnInterstitialClickedEvent);
    events.onRevenuePaid = Bind(this, &MaxManager::OnRevenuePaidEvent);
    events.onDisplayed = Bind(this, &MaxManager::OnInterstitialDisplayedEvent);
    // The events go in before the first load, so its result, good or bad, reaches the handlers and
    // a failure can start the retry timer.
    ServiceCall::Try("Subscribing to mediation interstitials",
                     [&] { pw::Services::Mediation().SetInterstitialEvents(std::move(events)); });
    LoadInterstitial();
}

void MaxManager::InitializeRewardedAds() {
    pw::MediationAdEvents events;
    events.onLoaded = Bind(this, &MaxManager::OnRewardedAdLoadedEvent);
    events.onLoadFailed = Bind(this, &MaxManager::OnRewardedAdLoadFailedEvent);
    events.onDisplayFailed = Bind(this, &MaxManager::OnRewardedAdDisplayFailedEvent);
    events.onDisplayed = Bind(this, &MaxManager::OnRewardedAdDisplayedEvent);
    events.onClicked = Bind(this, &MaxManager::OnRewardedAdClickedEvent);
    events.onHidden = Bind(this, &MaxManager::OnRewardedAdHiddenEvent);
    events.onRewardReceived = Bind(this, &MaxManager::OnRewardedAdReceivedRewardEvent);
    events.onRevenuePaid = Bind(this, &MaxManager::OnRevenuePaidEvent);
    ServiceCall::Try("Subscribing to rewarded ads", [&] { pw::Services::Mediation().SetRewardedEvents(std::move(events)); });
    LoadRewardedAd();
}

void MaxManager::InitializeMRecAds() {
    // Counts as not loaded until the loaded event says otherwise.
    isMrecLoaded = false;
    pw::MediationAdEvents events;
    events.onLoaded = Bind(this, &MaxManager::OnMRecAdLoadedEvent);
    events.onLoadFailed = Bind(this, &MaxManager::OnMRecAdLoadFailedEvent);
    events.onClicked = [](const std::string&, const pw::AdInfo&) {};
    events.onRevenuePaid = Bind(this, &MaxManager::OnMRecAdRevenuePaidEvent);
    events.onExpanded = [](const std::string&, const pw::AdInfo&) {};
    events.onCollapsed = [](const std::string&, const pw::AdInfo&) {};
    ServiceCall::Try("Creating the MREC", [&] {
        pw::MediationClient& client = pw::Services::Mediation();
        // The view is created first and its events set before the load, so the outcome of that
        // load updates isMrecLoaded.
        client.CreateMRec(MrecUnit(), pw::AdPosition::BottomCenter);
        client.SetMrecEvents(std::move(events));
        client.LoadMRec(MrecUnit());
    });
}

void MaxManager::InitializeBannerAds() {
    // Setting the events replaces the earlier set, so a re-created banner never doubles them.
    pw::MediationAdEvents events;
    events.onRevenuePaid = Bind(this, &MaxManager::OnRevenuePaidEvent);
    events.onLoaded = Bind(this, &MaxManager::OnBannerAdLoadedEvent);
    events.onLoadFailed = Bind(this, &MaxManager::OnBannerAdLoadFailedEvent);
    ServiceCall::Try("Creating the mediation banner", [&] {
        pw::MediationClient& client = pw::Services::Mediation();
        client.CreateBanner(BannerUnit(), pw::AdPosition::BottomCenter);
        client.SetBannerExtraParameter(BannerUnit(), "adaptive_banner", "true");
        client.SetBannerBackgroundColor(BannerUnit(), pw::AdColor{0, 0, 0, 1});
        client.LoadBanner(BannerUnit());
        client.SetBannerEvents(std::move(events));
    });
}

// --- Interstitial ---

void MaxManager::LoadInterstitial() {
    // A request skipped here brings no load event, so it does not set the retry timer again. A
    // later ShowInterstitial that finds neither network ready asks anew.
    if (AdsConfig::NoAdsActive() || !pw::Services::Device().IsReachable()) return;
    ServiceCall::Try("Loading a mediation interstitial", [this] { pw::Services::Mediation().LoadInterstitial(InterUnit()); });
}

bool MaxManager::IsLoadInterstitial() {
    // Starts as false so that a query that fails reads as "no ad ready".
    bool ready = false;
    ServiceCall::Try("Asking for a mediation interstitial",
                     [&] { ready = pw::Services::Mediation().IsInterstitialReady(InterUnit()); });
    return ready;
}

// OnFinish means "carry on with the game", not "an ad was seen": it also runs when the ad is
// skipped, lost or fails to display. The mediation ad is tried first, then the direct network's,
// and with neither ready the callback runs at once.
void MaxManager::ShowInterstitial(const std::string& /*placement*/, Callback OnFinish) {
    AdsCommon* ads = Require<AdsCommon>();
    const bool adsOff = AdsConfig::NoAdsActive() || AdsConfig::MarketingBuild();
    // The comparison is strict: with a capping of 30, a clock at 12 skips the ad and a clock at 30
    // lets it through. Without AdsCommon there is no capping.
    const bool capped = ads && ads->_timeWatchAdsLastest < AdsConfig::timeAdsCapping();
    if (DevelopmentHost() || adsOff || capped) {
        Run(OnFinish);
        return;
    }
    try {
        // Stored before the service is touched, because the hidden and display-failed events, and
        // the catch below, run it from this slot.
        OnInter_Finish = OnFinish;
        if (FirebaseManager* fb = Firebase()) fb->LogEvent(FirebaseEventID::INTER_ATTEMP);
        pw::MediationClient& client = pw::Services::Mediation();
        if (client.IsInterstitialReady(InterUnit())) {
            // The pacing restarts as the ad goes up; a skipped or lost interstitial does not
            // restart it here.
            if (ads) ads->_timeWatchAdsLastest = 0;
            client.ShowInterstitial(InterUnit());
            showingVideoAds = true;
            if (FirebaseManager* fb = Firebase()) {
                // The level index counts from 0 and the event from 1, so index 0 is reported as
                // level 1.
                fb->E_InterShow(AdsCommon::CurrentLevelIndex() + 1);
                fb->LogEvent(FirebaseEventID::INTER_MAX);
            }
            return;
        }
        AdmobManager* admob = AdmobManager::ins.Get();
        // Checks the manager, then its ad, then whether that ad can show, so neither pointer is
        // used while null.
        auto networkReady = [admob] { return admob && admob->interstitialAd && admob->interstitialAd->CanShowAd(); };
        if (!networkReady()) LoadInterstitial();
        if (networkReady()) {
            admob->ShowInterstitialAd(OnFinish);
            if (FirebaseManager* fb = Firebase()) {
                fb->LogEvent(FirebaseEventID::INTER_ADMOB);
                fb->E_InterShow(AdsCommon::CurrentLevelIndex() + 1);
            }
        } else {
            if (OnFinish) Run(OnInter_Finish);
            if (FirebaseManager* fb = Firebase()) fb->LogEvent(FirebaseEventID::INTER_LOST);
        }
    } catch (const std::exception& e) {
        pw::Log::Info(std::string("Lỗi Inter: ") + e.what());
        // A service that throws is treated like a missing ad: the caller still gets its finish
        // step, so the game is not left waiting.
        if (OnFinish) Run(OnInter_Finish);
    }
}

void MaxManager::OnInterstitialLoadedEvent(const std::string&, const pw::AdInfo&) {
    // Back to zero, so the next failure starts again from the shortest delay.
    interstitialRetryAttempt = 0;
    pw::Log::Info("Interstitial loaded");
    if (FirebaseManager* fb = Firebase()) {
        fb->LogEvent(FirebaseEventID::INTER_MAX_LOADED);
        fb->E_InterLoaded();
    }
}

void MaxManager::OnInterstitialLoadFailedEvent(const std::string&, const pw::AdError& errorInfo) {
    // Raised before the delay is worked out, so the first failure waits 2 seconds rather than 1.
    interstitialRetryAttempt++;
    Timer::Schedule(this, InterstitialRetryDelay(interstitialRetryAttempt), [this] { LoadInterstitial(); });
    pw::Log::Info("Interstitial failed to load with error code: " + errorInfo.ToString());
    if (FirebaseManager* fb = Firebase()) fb->LogEvent(FirebaseEventID::INTER_MAX_LOAD_FAILED);
}

void MaxManager::OnInterstitialDisplayFailedEvent(const std::string&, const pw::AdError& errorInfo, const pw::AdInfo&) {
    // The next ad is requested before the callback runs, so loading is already under way when the
    // game goes on.
    LoadInterstitial();
    Run(OnInter_Finish);
    pw::Log::Info("Interstitial failed to display with error code: " + errorInfo.ToString());
    if (FirebaseManager* fb = Firebase()) fb->LogEvent(FirebaseEventID::INTER_MAX_SHOW_FAILED);
}

void MaxManager::OnInterstitialHiddenEvent(const std::string&, const pw::AdInfo&) {
    // The pacing restarted when the ad went up and restarts again in the finish step below.
    LoadInterstitial();
    Run(OnInter_Finish);
    pw::Log::Info("Interstitial dismissed");
    if (FirebaseManager* fb = Firebase()) fb->LogEvent(FirebaseEventID::INTER_MAX_DISMIS);
}

void MaxManager::OnInterstitialClickedEvent(const std::string&, const pw::AdInfo&) { interstitialRetryAttempt = 0; }

void MaxManager::OnInterstitialDisplayedEvent(const std::string&, const pw::AdInfo&) {
    interstitialRetryAttempt = 0;
    pw::Log::Info("Interstitial Displayed");
    if (FirebaseManager* fb = Firebase())
        fb->LogEvent(FirebaseEventID::SHOW_INTER_MAX, FirebaseEventID::SHOW_INTER_MAX, 0);
}

// --- Rewarded ---

void MaxManager::LoadRewardedAd() {
    // Unlike LoadInterstitial, this does not ask about the "no ads" purchase: rewarded ads stay
    // available to players who bought it.
    ServiceCall::Try("Loading a rewarded ad", [this] { pw::Services::Mediation().LoadRewardedAd(RewardedUnit()); });
}

bool MaxManager::isRewardedAvailable() {
    bool ready = false;
    ServiceCall::Try("Asking for a rewarded ad", [&] { ready = pw::Services::Mediation().IsRewardedAdReady(RewardedUnit()); });
    return ready;
}

// True means the request was accepted, not that a reward was earned; that is known only through
// OnFinish. When it returns false, OnFail has already run, so callers should not handle the
// failure twice.
bool MaxManager::ShowRewardedAd(const std::string& placement, Callback OnFinish, Callback OnFail) {
    pw::Log::Info("Call reward");
    _rewardPlacement = placement;
    // A development host shows no ad: the finish callback runs straight away, as if the reward had
    // been earned.
    if (DevelopmentHost()) {
        Run(OnFinish);
        return true;
    }
    try {
        OnRewardAds_Complete = std::move(OnFinish);
        OnRewardAds_Fail = std::move(OnFail);
        // Cleared so a reward left over from an earlier ad cannot count for this one.
        recieveReward = false;
        pw::MediationClient& client = pw::Services::Mediation();
        if (!client.IsRewardedAdReady(RewardedUnit())) {
            pw::Log::Warning("Lỗi chưa load đc Video Ads");
            // Starts a load for the player's next try; this request still ends as a failure.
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

void MaxManager::OnRewardedAdLoadedEvent(const std::string&, const pw::AdInfo&) {
    pw::Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void MaxManager::OnRewardedAdLoadFailedEvent(const std::string&, const pw::AdError& errorInfo) {
    rewardedRetryAttempt++;
    // Uses the longer rewarded schedule, with the count already raised: 2 seconds after the first
    // failure, 4 after the second.
    Timer::Schedule(this, RewardedRetryDelay(rewardedRetryAttempt), [this] { LoadRewardedAd(); });
    pw::Log::Info("Rewarded ad failed to load with error code: " + errorInfo.ToString());
}

void MaxManager::OnRewardedAdDisplayFailedEvent(const std::string&, const pw::AdError& errorInfo, const pw::AdInfo&) {
    LoadRewardedAd();
    // The slot is emptied, so a hidden event that follows the failed display does not report the
    // same failure again.
    RunAndClear(OnRewardAds_Fail);
    pw::Log::Info("Rewarded ad failed to display with error code: " + errorInfo.ToString());
}

void MaxManager::OnRewardedAdDisplayedEvent(const std::string&, const pw::AdInfo&) {
    recieveReward = false;
    pw::Log::Info("Rewarded ad displayed");
    if (FirebaseManager* fb = Firebase())
        fb->LogEvent(FirebaseEventID::SHOW_REWARD_MAX, FirebaseEventID::SHOW_REWARD_MAX, 0);
}

void MaxManager::OnRewardedAdClickedEvent(const std::string&, const pw::AdInfo&) { pw::Log::Info("Rewarded ad clicked"); }

void MaxManager::OnRewardedAdReceivedRewardEvent(const std::string&, const std::string&, int, const pw::AdInfo&) {
    // Only notes the reward. The caller's callback waits for the hidden event, so it runs once the
    // ad is off the screen, and the reward must be reported before that event to count.
    recieveReward = true;
    pw::Log::Info("Rewarded ad received reward");
}

// Settles the request: exactly one of the two stored callbacks is run, depending on whether the
// reward event came first, and the other is dropped. Both outcomes restart the interstitial
// pacing, so a player who closes the ad early is not met by an interstitial straight away.
void MaxManager::OnRewardedAdHiddenEvent(const std::string&, const pw::AdInfo&) {
    LoadRewardedAd();
    if (recieveReward) {
        // Cleared before the callback runs, so this reward is used up even if the callback starts
        // another ad.
        recieveReward = false;
        RestartAdPacing();
        // The request is over: its failure callback must not fire on a later stray event.
        OnRewardAds_Fail = nullptr;
        RunAndClear(OnRewardAds_Complete);
        if (FirebaseManager* fb = Firebase()) fb->E_RewardComplete(_rewardPlacement, 0);
    } else {
        RestartAdPacing();
        // Dropped unrun, so a later stray event cannot pay out for an ad that was closed without a
        // reward.
        OnRewardAds_Complete = nullptr;
        RunAndClear(OnRewardAds_Fail);
    }
    pw::Log::Info("Rewarded ad dismissed");
}

// Shared by interstitials, rewarded ads and the banner; the format travels in the ad info, so one
// handler serves all three.
void MaxManager::OnRevenuePaidEvent(const std::string&, const pw::AdInfo& adInfo) {
    if (FirebaseManager* fb = Firebase())
        fb->ADS_RevenueMediation(adInfo.networkName, adInfo.adUnitId, adInfo.adFormat, adInfo.revenue);
}

// --- MREC ---

void MaxManager::OnMRecAdLoadedEvent(const std::string&, const pw::AdInfo&) { isMrecLoaded = true; }

void MaxManager::OnMRecAdLoadFailedEvent(const std::string&, const pw::AdError&) { isMrecLoaded = false; }

// The MREC has its own handler because it reports a fuller record, with placement and country, and
// sets the format name itself.
void MaxManager::OnMRecAdRevenuePaidEvent(const std::string&, const pw::AdInfo& adInfo) {
    ImpressionData data;
    data.AdFormat = "mrec";
    data.AdUnitIdentifier = adInfo.adUnitId;
    data.NetworkName = adInfo.networkName;
    data.Placement = adInfo.placement;
    data.Revenue = adInfo.revenue;
    // Read in a separate guarded call, so a failure here leaves the country unset but the revenue
    // is still reported.
    ServiceCall::Try("Reading the mediation country",
                     [&] { data.CountryCode = pw::Services::Mediation().Configuration().countryCode; });
    if (FirebaseManager* fb = Firebase()) fb->ADS_RevenuePain(data);
}

void MaxManager::ShowMrec() {
    if (DevelopmentHost() || AdsConfig::NoAdsActive()) return;
    try {
        pw::Services::Mediation().ShowMRec(MrecUnit());
    } catch (const std::exception& e) {
        pw::Log::Warning(std::string("Lỗi Inter: ") + e.what());
    }
}

void MaxManager::HideMrec() {
    if (DevelopmentHost() || AdsConfig::NoAdsActive()) return;
    try {
        // The banner comes back one second after the MREC is told to hide. The timer is set first,
        // so the banner returns even if the hide call throws.
        Timer::Schedule(this, 1.0f, [this] { ShowBanner(); });
        pw::Services::Mediation().HideMRec(MrecUnit());
    } catch (const std::exception& e) {
        pw::Log::Warning(std::string("Lỗi Inter: ") + e.what());
    }
}

// --- Mediation banner ---

void MaxManager::ShowBanner() {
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

void MaxManager::HideBanner() {
    // Has no test for a development host or marketing build, unlike ShowBanner, so a request to
    // hide goes through in those cases too.
    ServiceCall::Try("Hiding the mediation banner", [this] { pw::Services::Mediation().HideBanner(BannerUnit()); });
}

// A freshly loaded banner stays hidden until ShowBanner.
void MaxManager::OnBannerAdLoadedEvent(const std::string&, const pw::AdInfo&) { HideBanner(); }

void MaxManager::OnBannerAdLoadFailedEvent(const std::string&, const pw::AdError&) {
    if (FirebaseManager* fb = Firebase()) fb->LogEvent(FirebaseEventID::LOAD_BANNER_MAX);
    // Creates the banner again instead of only asking for another load, so its options and events
    // are set afresh along with the new request.
    InitializeBannerAds();
}
