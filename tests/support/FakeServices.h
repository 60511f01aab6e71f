/*
 * Gives tests in-memory replacements for the ads, analytics, notification and device clients. Each
 * fake has two sides: the overridden methods, which the game calls, and public fields and control
 * methods, through which the test reads what happened and decides what comes back. Ad loads wait
 * until the test answers them, analytics answers at once unless deferred is set, and the
 * notification and device fakes have no callbacks at all. FakeServices owns one of each by value
 * and registers their addresses, so it has to outlive whatever uses the services.
 */
#pragma once
// Deterministic fakes of the service clients for tests: the test decides when a load
// completes or fails and fires every callback itself, synchronously on the test's thread.
// FakeServices installs one of each in pw::Services and restores the registry afterwards.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Services.h"

namespace pwtest {

// Keeps one Format record for each kind of ad. Unit ids are logged but never matched, so two units
// of the same kind share one state.
class FakeMediationClient : public pw::MediationClient {
public:
    // All four kinds use events, loads and lastUnit. Only interstitial and rewarded ads count
    // shows; banner and MREC views track created and visible instead.
    struct Format {
        pw::MediationAdEvents events;
        int loads = 0;
        int shows = 0;
        bool ready = false;
        std::string lastUnit;
        // Banner/MREC views.
        bool created = false;
        bool visible = false;
        pw::AdPosition position = pw::AdPosition::BottomCenter;
        std::map<std::string, std::string> extras;
        pw::AdColor background;
    };

    void SetInitializedCallback(std::function<void(const pw::MediationConfiguration&)> cb) override { onInit = std::move(cb); }
    // Starting up finishes only when the test calls CompleteInitialization, so the time between
    // the two can be tested as well.
    void Initialize(const std::string& accountKey) override { initializeCalls++, lastKey = accountKey; }
    bool IsInitialized() const override { return initialized; }
    pw::MediationConfiguration Configuration() const override { return config; }

    void SetInterstitialEvents(pw::MediationAdEvents e) override { inter.events = std::move(e); }
    void LoadInterstitial(const std::string& unit) override { Load(inter, unit); }
    // Answers for the format as a whole, whichever unit is asked about.
    bool IsInterstitialReady(const std::string&) const override { return inter.ready; }
    void ShowInterstitial(const std::string& unit) override { Show(inter, unit); }

    void SetRewardedEvents(pw::MediationAdEvents e) override { rewarded.events = std::move(e); }
    void LoadRewardedAd(const std::string& unit) override { Load(rewarded, unit); }
    bool IsRewardedAdReady(const std::string&) const override { return rewarded.ready; }
    void ShowRewardedAd(const std::string& unit) override { Show(rewarded, unit); }

    void SetBannerEvents(pw::MediationAdEvents e) override { banner.events = std::move(e); }
    void CreateBanner(const std::string& unit, pw::AdPosition p) override;
    void SetBannerExtraParameter(const std::string&, const std::string& k, const std::string& v) override { banner.extras[k] = v; }
    void SetBannerBackgroundColor(const std::string&, pw::AdColor c) override { banner.background = c; }
    void LoadBanner(const std::string& unit) override { Load(banner, unit); }
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;

    void SetMrecEvents(pw::MediationAdEvents e) override { mrec.events = std::move(e); }
    void CreateMRec(const std::string& unit, pw::AdPosition p) override;
    void LoadMRec(const std::string& unit) override { Load(mrec, unit); }
    void ShowMRec(const std::string& unit) override;
    void HideMRec(const std::string& unit) override;

    // --- Test controls ---
    void CompleteInitialization();
    void CompleteLoad(Format& f);
    void FailLoad(Format& f, int code = -1, std::string message = "no fill");
    void FireDisplayed(Format& f);
    void FireDisplayFailed(Format& f, int code = -23, std::string message = "display failed");
    void FireClicked(Format& f);
    void FireHidden(Format& f);
    void FireReward();
    void FireRevenue(Format& f, double revenue, std::string network = "HouseNet");
    pw::AdInfo InfoFor(const Format& f) const;

    // Public so that a test can name the ad it is steering, as in CompleteLoad(inter) followed by
    // FireHidden(inter).
    Format inter, rewarded, banner, mrec;
    std::function<void(const pw::MediationConfiguration&)> onInit;
    pw::MediationConfiguration config{"US"};
    bool initialized = false;
    int initializeCalls = 0;
    std::string lastKey;
    // Show and MREC calls raise this failure while set (the client library may throw).
    bool throwOnShow = false;
    // One list for all formats, in call order, so a test can check that an MREC was hidden before
    // an interstitial was shown.
    std::vector<std::string> calls;  // "LoadInterstitial:unit", "ShowMRec:unit", ...

private:
    void Load(Format& f, const std::string& unit);
    void Show(Format& f, const std::string& unit);
    const char* NameOf(const Format& f) const;
};

// Created by FakeAdNetworkClient::CompleteLoad and shared between game and test. Showing it only
// counts; what the player would do next is played by the Fire methods.
class FakeFullScreenAd : public pw::NetworkFullScreenAd {
public:
    FakeFullScreenAd(pw::AdFormat format, std::string unit) : format_(format), unit_(std::move(unit)) {}
    pw::AdFormat format() const override { return format_; }
    const std::string& adUnitId() const override { return unit_; }
    // Destroy wins over canShow, so a destroyed ad can't be offered again even if the test leaves
    // canShow true.
    bool CanShowAd() const override { return canShow && !destroyed; }
    // Counts even when CanShowAd() is false, so a test can catch a caller that did not ask first.
    void Show() override { shows++; }
    void Destroy() override { destroyed = true; }
    std::string ResponseInfo() const override { return "fake-response"; }
    std::string AdSourceId() const override { return sourceId; }
    // Each call replaces all handlers together; eventSets tells a test how often that happened.
    void SetEvents(pw::FullScreenAdEvents e) override { events = std::move(e), eventSets++; }

    // Fires do nothing once destroyed, as the real ads send nothing after Destroy.
    void FirePaid(int64_t micros);
    void FireOpened();
    void FireClosed();
    void FireFailedToOpen(std::string message = "failed to show");

    pw::FullScreenAdEvents events;
    int eventSets = 0;
    bool canShow = true;
    bool destroyed = false;
    int shows = 0;
    std::string sourceId = "fake-source-1";

private:
    pw::AdFormat format_;
    std::string unit_;
};

// Has no Fire methods, so a test calls the handlers in events itself, and must check that a
// handler is set before calling it.
class FakeBannerView : public pw::NetworkBannerView {
public:
    explicit FakeBannerView(std::string unit) : unit_(std::move(unit)) {}
    const std::string& adUnitId() const override { return unit_; }
    void SetEvents(pw::BannerViewEvents e) override { events = std::move(e); }
    // Each load keeps its request, so requests.size() is also the number of loads.
    void Load(const pw::AdRequest& r) override { requests.push_back(r); }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void Destroy() override { destroyed = true; }
    // A later Show() sets shown but cannot bring a destroyed view back.
    bool visible() const override { return shown && !destroyed; }
    std::string ResponseInfo() const override { return "fake-banner-response"; }

    pw::BannerViewEvents events;
    std::vector<pw::AdRequest> requests;
    bool shown = false;
    bool destroyed = false;

private:
    std::string unit_;
};

// Hands out objects instead of keeping one state per format: each completed load makes a new ad
// and each CreateBannerView a new view. Several loads of one format may wait at the same time and
// are answered oldest first.
class FakeAdNetworkClient : public pw::AdNetworkClient {
public:
    void SetAppPauseWhileAdShows(bool pause) override { pauseWhileAdShows = pause; }
    // A second call before completion replaces the first callback, so only the latest one is told.
    void Initialize(std::function<void()> done) override { initializeCalls++, onInit = std::move(done); }
    bool IsInitialized() const override { return initialized; }
    void LoadInterstitial(const std::string& unit, const pw::AdRequest&, LoadCompletion done) override;
    void LoadAppOpenAd(const std::string& unit, const pw::AdRequest&, LoadCompletion done) override;
    // Echoes the width and pairs it with a fixed 50. Asking with ScreenWidthDp() therefore gives
    // {360, 50}.
    pw::AdSize AnchoredAdaptiveBannerSize(int widthDp) const override { return {widthDp, 50}; }
    int ScreenWidthDp() const override { return 360; }
    std::shared_ptr<pw::NetworkBannerView> CreateBannerView(const std::string& unit, pw::AdSize, pw::AdPosition) override;

    // --- Test controls ---
    void CompleteInitialization();
    // Answers the oldest pending load of that format; returns the ad (null when it failed or
    // nothing was pending).
    std::shared_ptr<FakeFullScreenAd> CompleteLoad(pw::AdFormat format);
    void FailLoad(pw::AdFormat format, std::string message = "No fill.");
    // Counts unanswered loads only, while the loads map counts every request. After two requests
    // and one answer, this gives 1 and loads gives 2.
    int pendingLoads(pw::AdFormat format) const;

    struct Pending {
        pw::AdFormat format;
        std::string unit;
        LoadCompletion done;
    };
    std::vector<Pending> pending;
    std::map<pw::AdFormat, int> loads;
    std::vector<std::shared_ptr<FakeBannerView>> banners;
    std::function<void()> onInit;
    bool initialized = false;
    bool pauseWhileAdShows = false;
    int initializeCalls = 0;

private:
    // Returns false and leaves out untouched when no load of that format waits.
    bool TakePending(pw::AdFormat format, Pending& out);
};

// Covers event logging, crash reports and remote settings. A setting passes through three places:
// remote, which the test fills, then fetched_ after a successful fetch, then active_ after
// Activate. Changing remote alone is therefore not visible to the game.
class FakeAnalyticsClient : public pw::AnalyticsClient {
public:
    struct Event {
        std::string name;
        std::vector<pw::AnalyticsParameter> parameters;
        const pw::AnalyticsParameter* Find(std::string_view n) const;
        // A parameter's value as text: "-" when the event or the parameter is missing.
        static std::string Text(const Event* e, std::string_view n);
    };

    void CheckAndFixDependencies(std::function<void(pw::DependencyStatus)> done) override;
    using AnalyticsClient::LogEvent;
    void LogEvent(std::string_view name, std::span<const pw::AnalyticsParameter> p = {}) override;
    // Setting the same property again overwrites it, so only the last value can be checked.
    void SetUserProperty(std::string_view n, std::string_view v) override { userProperties[std::string(n)] = v; }
    void SetSessionTimeout(double seconds) override { sessionTimeout = seconds; }
    void SetDefaults(const pw::RemoteDefaults& d, std::function<void(bool)> done) override;
    void Fetch(double cacheSeconds, std::function<void(pw::FetchStatus)> done) override;
    void Activate(std::function<void(bool)> done) override;
    void FetchAndActivate(std::function<void(bool)> done) override;
    pw::RemoteValue GetValue(std::string_view key) const override;
    void SetReportUncaughtExceptionsAsFatal(bool on) override { uncaughtAsFatal = on; }
    void RecordException(std::string_view what) override { exceptions.emplace_back(what); }
    void CrashLog(std::string_view m) override { crashLogs.emplace_back(m); }

    // --- Test controls ---
    // With deferred set, dependency checks and fetches wait for these calls.
    void AnswerDependencies();
    void AnswerFetch(pw::FetchStatus status);
    int Count(std::string_view name) const;
    const Event* Last(std::string_view name) const;
    std::vector<std::string> Names() const;

    // Looked at when a check or fetch is made. Switching it off later does not release calls
    // already waiting; they still need their Answer call.
    bool deferred = false;
    pw::DependencyStatus dependencyStatus = pw::DependencyStatus::Available;
    // Used for fetches answered at once; a deferred one gets the status passed to AnswerFetch.
    pw::FetchStatus fetchStatus = pw::FetchStatus::Success;
    std::map<std::string, std::string> remote;  // what the service holds
    std::vector<Event> events;
    std::map<std::string, std::string> userProperties;
    std::vector<std::string> exceptions, crashLogs;
    double sessionTimeout = 0;
    bool uncaughtAsFatal = false;
    int fetches = 0;
    // Starts below zero so that a fetch with a cache time of 0 can be told from no fetch at all.
    double lastCacheSeconds = -1;

private:
    std::vector<std::function<void(pw::DependencyStatus)>> pendingChecks_;
    std::vector<std::function<void(pw::FetchStatus)>> pendingFetches_;
    pw::RemoteDefaults defaults_;
    std::map<std::string, std::string> fetched_, active_;
    // Makes the first Activate report a change even when the fetched and active maps are both
    // empty.
    bool activated_ = false;
};

// Holds notifications without ever delivering them; nothing leaves the scheduled list by time
// passing, only through Cancel or CancelAll.
class FakeNotificationClient : public pw::NotificationClient {
public:
    void RegisterChannel(const pw::NotificationChannel& c) override { channels[c.id] = c; }
    // Notifications already scheduled on the channel stay in the list; only later Schedule calls
    // are refused.
    void DeleteChannel(const std::string& id) override { channels.erase(id); }
    bool HasChannel(const std::string& id) const override { return channels.count(id) > 0; }
    int Schedule(const pw::LocalNotification& n, const std::string& channelId) override;
    void Cancel(int id) override;
    // Leaves cancelled untouched, since that list records single cancels by id.
    void CancelAll() override { scheduled.clear(); }
    std::vector<pw::ScheduledNotification> Scheduled() const override;

    std::map<std::string, pw::NotificationChannel> channels;
    std::vector<pw::ScheduledNotification> scheduled;
    std::vector<int> cancelled;
    // Ids rise from 1 and are not reused. After scheduling 1 and 2 and cancelling 1, the next one
    // is 3.
    int nextId = 1;
};

// Returns whatever the test or the game last set, which makes language, network state and clock
// repeatable on any machine.
class FakeDevice : public pw::Device {
public:
    pw::NetworkReachability Reachability() const override { return reachability; }
    pw::SystemLanguage Language() const override { return language; }
    pw::LocalDateTime Now() const override { return now; }
    // The address is recorded even when openUrlResult makes the call report failure.
    bool OpenUrl(const std::string& url) override { openedUrls.push_back(url); return openUrlResult; }
    void SetKeepScreenOn(bool on) override { keepOn = on; }
    bool keepScreenOn() const override { return keepOn; }
    void SetTargetFrameRate(int fps) override { frameRate = fps; }
    int targetFrameRate() const override { return frameRate; }
    void SetVSyncCount(int c) override { vsync = c; }
    int vSyncCount() const override { return vsync; }
    void SetMultiTouchEnabled(bool on) override { multiTouch = on; }
    bool multiTouchEnabled() const override { return multiTouch; }
    bool IsDevelopmentBuild() const override { return developmentBuild; }
    bool IsDevelopmentHost() const override { return developmentHost; }
    void HapticLight() override { haptics++; }

    // The clock stands still unless the test moves it; stepping a TestWorld does not. From the
    // starting 9:00:00, Advance(3600) gives 10:00:00.
    void Advance(int64_t seconds) { now = now.AddSeconds(seconds); }

    pw::NetworkReachability reachability = pw::NetworkReachability::ReachableViaLocalAreaNetwork;
    pw::SystemLanguage language = pw::SystemLanguage::English;
    pw::LocalDateTime now{2024, 1, 10, 9, 0, 0};
    std::vector<std::string> openedUrls;
    bool openUrlResult = true;
    bool keepOn = false, multiTouch = true, developmentBuild = false, developmentHost = false;
    int frameRate = -1, vsync = 1, haptics = 0;
};

// Installs a fresh fake of every client for the lifetime of the object.
class FakeServices {
public:
    FakeServices();
    ~FakeServices();
    // The registry holds the addresses of these members, so a copy would leave it pointing at the
    // original while the test steers the copy.
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    // In a fixture, declare FakeServices before the world that uses it, as members are destroyed
    // in reverse order and the world then goes first.
    FakeMediationClient mediation;
    FakeAdNetworkClient network;
    FakeAnalyticsClient analytics;
    FakeNotificationClient notifications;
    FakeDevice device;
};

}  // namespace pwtest
