/*
 * Brings the analytics client up through a chain of callbacks and sends the game's events through
 * one common sender. Setup checks the dependencies, OnDependencies configures the client and
 * starts a fetch, OnFetched activates the result, and FetchComplete copies the values into
 * RemoteValues. When the service is available, the chain ends by setting isRemoteDone, which many
 * event methods wait for; an event that comes earlier is dropped, not queued. Other events depend
 * on the release check or on no gate, and the level events also consult a first-win key in the
 * preference store.
 */
#include "analytics/AnalyticsManager.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <span>

#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsParams.h"
#include "analytics/RemoteKeys.h"
#include "analytics/RemoteValues.h"
#include "core/GameHelper.h"
#include "core/PrefKeys.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"

namespace {

// Works out to 1800 seconds, half an hour.
constexpr double kSessionTimeoutSeconds = 30 * 60;

// Runs one call into the analytics client; a failure it raises is logged and ignored here.
template <class F>
bool TryClient(const char* what, F&& call) {
    // True means only that the call returned. For a call that reports back later, such as
    // Activate, the outcome still arrives in its callback. The second handler takes thrown objects
    // that are not std::exception and so have no what() to log.
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        pw::Log::Warning(std::string("[FirebaseManager] ") + what + " failed (" + e.what() +
                         "); the game goes on without it.");
    } catch (...) {
        pw::Log::Warning(std::string("[FirebaseManager] ") + what + " failed; the game goes on without it.");
    }
    return false;
}

// "first_win_level_<n>", in a buffer of its own: the check runs on every new island.
class FirstWinKey {
public:
    // snprintf returns the length without the terminator, which becomes the size of the view. The
    // 16-character prefix and the longest int, 11 characters for -2147483648, make 27, so key and
    // terminator fit the 32 bytes. A longer prefix must still fit, because snprintf returns the
    // untruncated length.
    explicit FirstWinKey(int level)
        : size_(std::snprintf(text_, sizeof text_, "%s%d", PrefKeys::FirstWinLevel, level)) {}
    // The view points into this object and is valid only while the key lives. A temporary in an
    // argument list, as in HasKey(FirstWinKey(level)), lasts until that call has returned.
    operator std::string_view() const { return {text_, size_t(size_)}; }  // NOLINT: reads as the key

private:
    char text_[32];
    int size_;
};

}  // namespace

// The first component to wake claims the instance and is kept across scene loads. A later one
// leaves the instance alone but still runs the preference seeding below.
void AnalyticsManager::Awake() {
    if (!instance) {
        instance = this;
        if (pw::Runtime* runtime = pw::Runtime::Current()) runtime->DontDestroyOnLoad(gameObject());
    }
    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    if (!store) return;
    // Each setting is written only when its key is absent, so a value already saved on the device
    // survives later launches. An empty store ends up with 25, 1 and 3.
    if (!store->HasKey(PrefKeys::InterTime)) store->SetInt(PrefKeys::InterTime, 25);
    if (!store->HasKey(PrefKeys::InterResume)) store->SetInt(PrefKeys::InterResume, 1);
    if (!store->HasKey(PrefKeys::RateConfig)) store->SetInt(PrefKeys::RateConfig, 3);
}

// --- Set-up and remote settings ---

void AnalyticsManager::Setup() {
    // The flag, the retry count and the defaults are reset before the check starts, so a callback
    // that runs at once cannot have its results overwritten by them.
    isRemoteDone = false;
    readRetries_ = 0;
    SetRemoteDefaultValue();
    pw::Ref<AnalyticsManager> self = this;
    try {
        pw::Services::Analytics().CheckAndFixDependencies([self](pw::DependencyStatus status) {
            // The Ref is tested when the answer arrives, so an answer that finds it empty is
            // dropped.
            if (self) self->OnDependencies(status);
        });
    } catch (const std::exception& e) {
        // isRemoteDone is left false here, so the events that wait for it stay unsent.
        pw::Log::Error(std::string("[FirebaseManager] the analytics service could not start (") + e.what() +
                       "); the game runs without analytics and remote settings.");
    }
}

// Sets only these two fields. RateInLevel can be replaced by FetchComplete when the service holds
// its key; isUseEmoji has no key there and stays true.
void AnalyticsManager::SetRemoteDefaultValue() {
    RemoteValues& values = RemoteValues::Current();
    values.RateInLevel = 10000;
    values.isUseEmoji = true;
}

void AnalyticsManager::OnDependencies(pw::DependencyStatus status) {
    if (status != pw::DependencyStatus::Available) {
        pw::Log::Warning(
            "[FirebaseManager] Firebase is not available; analytics and remote settings stay off this launch.");
        pw::Log::Error(std::string("Could not resolve all Firebase dependencies: ") + pw::DependencyStatusName(status));
        // Returning before the fetch leaves both app and isRemoteDone false, which keeps the
        // events behind that flag silent.
        return;
    }
    pw::Log::Info("[FirebaseManager] Firebase dependencies available; starting remote settings.");
    app = true;
    pw::AnalyticsClient& client = pw::Services::Analytics();
    // Each step has its own TryClient, so one that raises does not keep the later steps or the
    // fetch from running.
    TryClient("Switching on crash reports", [&] { client.SetReportUncaughtExceptionsAsFatal(true); });
    // No in-service defaults: after a fetch each field takes whatever the service answers.
    TryClient("Clearing the remote defaults", [&] { client.SetDefaults({}, nullptr); });
    TryClient("Setting the session time-out", [&] { client.SetSessionTimeout(kSessionTimeoutSeconds); });
    FetchDataAsync();
}

// Starts one fetch and returns; the result comes in through OnFetched. OnDependencies uses it for
// the first fetch and FetchComplete for a repeat after an unreadable value.
void AnalyticsManager::FetchDataAsync() {
    pw::Ref<AnalyticsManager> self = this;
    try {
        pw::Services::Analytics().Fetch(0, [self](pw::FetchStatus status) {
            if (self) self->OnFetched(status);
        });
    } catch (const std::exception& e) {
        pw::Log::Warning(std::string("[FirebaseManager] the remote-settings fetch could not start (") + e.what() +
                         "); the current values stay.");
        // A fetch that never started will bring no callback, so the flag is set here; otherwise
        // the waiting events would be held back for good.
        isRemoteDone = true;
    }
}

void AnalyticsManager::OnFetched(pw::FetchStatus status) {
    if (status != pw::FetchStatus::Success) {
        pw::Log::Warning(status == pw::FetchStatus::Cancelled ? "Fetch canceled." : "Fetch encountered an error.");
        // A failed or cancelled fetch counts as finished too: RemoteValues keeps what it has and
        // the waiting events may go out.
        isRemoteDone = true;
        return;
    }
    pw::Log::Warning("Fetch completed successfully!");
    // The values are read once activation has finished; reading before it would see the
    // previous launch's values (or none) on a service that activates asynchronously.
    pw::Ref<AnalyticsManager> self = this;
    const bool started = TryClient("Activating the fetched remote values", [&] {
        pw::Services::Analytics().Activate([self](bool) {
            if (!self) return;
            // The values are copied before the flag is raised, so code that sees isRemoteDone
            // finds them in place. The activation result is ignored, as the values are read either
            // way. A refetch started inside FetchComplete is not waited for.
            self->FetchComplete();
            self->isRemoteDone = true;
        });
    });
    // Once Activate has returned normally, its callback owns the remaining work. Going on here as
    // well would read the values twice and could raise the flag before activation ended.
    if (started) return;
    // Without activation the values read are the current ones; the fetch still counts as done.
    FetchComplete();
    isRemoteDone = true;
}

void AnalyticsManager::FetchComplete() {
    pw::Log::Warning("fetchTasking");
    pw::AnalyticsClient& client = pw::Services::Analytics();
    RemoteValues& values = RemoteValues::Current();
    bool failed = false;
    // Each key is read on its own: a value that cannot be read keeps the field as it was, and so
    // does a key the fetched file does not hold (a file that sets one key leaves the others be).
    auto read = [&](const char* key, auto assign) {
        try {
            const pw::RemoteValue value = client.GetValue(key);
            // OnDependencies clears the in-service defaults, so a key missing from the fetched
            // file has no value of its own and comes out as Static.
            if (value.source() == pw::RemoteValue::Source::Static) return;
            // The conversion runs inside the try and before the store, so a value that cannot be
            // converted leaves the old one in the field.
            assign(value);
        } catch (const std::exception& e) {
            failed = true;
            pw::Log::Warning(std::string("[FirebaseManager] remote value \"") + key + "\" could not be read (" +
                             e.what() + "); its field keeps its value. Fix the value on the remote-settings service.");
        }
    };
    // The value is read as an integer and then converted, so a remote 30 is stored as 30.0f.
    read(RemoteKeys::InterTime, [&](const pw::RemoteValue& v) { values.timeAdsCapping = float(v.AsLong()); });
    read(RemoteKeys::CollapseTime, [&](const pw::RemoteValue& v) { values.timeAdsCappingBanner = float(v.AsLong()); });
    read(RemoteKeys::IsCheckInternet, [&](const pw::RemoteValue& v) { values.isCheckInternet = v.AsBool(); });
    read(RemoteKeys::IsNoel, [&](const pw::RemoteValue& v) { values.isNoel = v.AsBool(); });
    read(RemoteKeys::IsUseMrec, [&](const pw::RemoteValue& v) { values.isUseMrec = v.AsBool(); });
    read(RemoteKeys::EnableAnimal, [&](const pw::RemoteValue& v) { values.enableAnimalMode = v.AsBool(); });
    // Replaces the 10000 from SetRemoteDefaultValue when the key is present, narrowed from the
    // client's integer to 32 bits.
    read(RemoteKeys::LevelShowRate, [&](const pw::RemoteValue& v) { values.RateInLevel = int32_t(v.AsLong()); });
    // Counts passes, not changes: it goes up even when keys were absent or unreadable.
    ++values.appliedCount;
    // With kMaxReadRetries at 2, a value that stays unreadable is tried in three passes: the count
    // goes from 0 to 1, then to 2, and the third pass stops. Only Setup resets the count, so a
    // fetch asked for by hand shares the same allowance.
    if (failed && readRetries_ < kMaxReadRetries) {
        ++readRetries_;
        FetchDataAsync();
    }
}

// --- Sending ---

bool AnalyticsManager::IsReleaseBuild() {
    // Either development sign is enough to close the gate: a release-type build running on the
    // development host still sends none of the release-only events.
    pw::Device& device = pw::Services::Device();
    return !device.IsDevelopmentBuild() && !device.IsDevelopmentHost();
}

// The last step for every event, with no gate of its own; callers must have tested theirs. The
// span refers to the caller's braced list, which lives only as long as the calling expression. An
// event that raises std::exception is logged and lost, not sent again.
void AnalyticsManager::Send(std::string_view name, Parameters parameters) {
    try {
        pw::Services::Analytics().LogEvent(name, std::span(parameters.begin(), parameters.size()));
    } catch (const std::exception& e) {
        pw::Log::Warning("[FirebaseManager] event \"" + std::string(name) + "\" was dropped: " + e.what());
    }
}

void AnalyticsManager::SendWhenReady(std::string_view name, Parameters parameters) {
    // An event that comes too early is discarded; it is not kept for when the flag turns true.
    if (isRemoteDone) Send(name, parameters);
}

void AnalyticsManager::SendInRelease(std::string_view name, Parameters parameters) {
    // Independent of isRemoteDone, so in a release build these events can go out before the remote
    // settings arrive.
    if (IsReleaseBuild()) Send(name, parameters);
}

bool AnalyticsManager::IsFirstWinPending(int level) {
    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    // Only the presence of the key counts, not its value. Without a store each level counts as not
    // yet won, so its events still go out.
    return !store || !store->HasKey(FirstWinKey(level));
}

// --- Generic events ---

void AnalyticsManager::LogEvent(const std::string& name) { SendWhenReady(name); }

// Despite its name, the first argument becomes the event name and the second the start of the
// parameter name. LogEvent("shop", "open", 3) sends event "shop" with parameter "openempty" set to
// 3.
void AnalyticsManager::LogEvent(const std::string& parameter, const std::string& message, int value) {
    SendWhenReady(parameter, {{message + AnalyticsParams::MESSAGE_SUFFIX, value}});
}

void AnalyticsManager::LogEvent(const std::string& parameter, const std::string& message, const std::string& value) {
    SendWhenReady(parameter, {{message + AnalyticsParams::MESSAGE_SUFFIX, value}});
}

// --- Level events ---

void AnalyticsManager::LogLevelStart(int level, int stage) {
    // Both conditions are tested before the parameter list is written, so a dropped event builds
    // no strings and looks up no login day.
    if (!isRemoteDone || !IsFirstWinPending(level)) return;
    Send(AnalyticsEvents::LEVEL_START, {{AnalyticsParams::LEVEL, std::to_string(level)},
                                        {AnalyticsParams::DAY, GameHelper::GetUserLoginDay()},
                                        {AnalyticsParams::STAGE, std::to_string(stage)}});
}

void AnalyticsManager::LogLevelComplete(int level, int duration, int retry) {
    // A win that comes before the remote settings are done returns here without writing the key,
    // so the level stays pending and its next win can be reported.
    if (!isRemoteDone || !IsFirstWinPending(level)) return;
    Send(AnalyticsEvents::LEVEL_COMPLETE, {{AnalyticsParams::LEVEL, std::to_string(level)},
                                           {AnalyticsParams::DURATION, std::to_string(duration)},
                                           {AnalyticsParams::RETRY, std::to_string(retry)}});
    // For level 3 this writes "first_win_level_3", and from then on the start, complete and fail
    // events of level 3 stop. Send swallows client exceptions, so the key is written even if the
    // event was dropped.
    if (pw::PreferenceStore* store = pw::PreferenceStore::Current()) store->SetInt(FirstWinKey(level), 1);
}

void AnalyticsManager::LogLevelFail(int level, const std::string& reason, int stageQuit) {
    if (!isRemoteDone || !IsFirstWinPending(level)) return;
    // The level travels as text while the quit stage travels as a number, and reports have to
    // treat the two accordingly.
    Send(AnalyticsEvents::LEVEL_FAIL, {{AnalyticsParams::LEVEL, std::to_string(level)},
                                       {AnalyticsParams::REASON, reason},
                                       {AnalyticsParams::STAGE_QUIT, stageQuit}});
}

// --- Ad events ---

void AnalyticsManager::LogRewardComplete(const std::string& placement, int level) {
    // SendWhenReady would receive the list already built; testing here avoids that work when the
    // event is going to be dropped.
    if (!isRemoteDone) return;
    Send(AnalyticsEvents::ADS_REWARD_COMPLETE, {{AnalyticsParams::PLACEMENT, placement},
                                                {AnalyticsParams::LEVEL, std::to_string(level)},
                                                {AnalyticsParams::DAY, GameHelper::GetUserLoginDay()}});
}

void AnalyticsManager::LogInterShow(int level) {
    if (!isRemoteDone) return;
    Send(AnalyticsEvents::AD_INTER_SHOW,
         {{AnalyticsParams::LEVEL, std::to_string(level)}, {AnalyticsParams::DAY, GameHelper::GetUserLoginDay()}});
}

void AnalyticsManager::LogBannerShow(int level) {
    if (!isRemoteDone) return;
    Send(AnalyticsEvents::AD_BANNER_SHOW,
         {{AnalyticsParams::LEVEL, std::to_string(level)}, {AnalyticsParams::DAY, GameHelper::GetUserLoginDay()}});
}

void AnalyticsManager::LogInterLoaded() { SendWhenReady(AnalyticsEvents::AD_INTER_LOADED); }

void AnalyticsManager::LogRevenuePaid(const ImpressionData& data) {
    std::string platform = kMediationName;
    // Turns "AppLovin" into "applovin". The cast is needed because std::tolower is undefined for a
    // negative char value other than EOF.
    for (char& c : platform) c = char(std::tolower(static_cast<unsigned char>(c)));
    SendInRelease(AnalyticsEvents::AD_IMPRESSION, {{AnalyticsParams::AD_PLATFORM, platform},
                                                   {AnalyticsParams::AD_SOURCE, data.NetworkName},
                                                   {AnalyticsParams::AD_UNIT_NAME, data.AdUnitIdentifier},
                                                   {AnalyticsParams::CURRENCY, "USD"},
                                                   {AnalyticsParams::VALUE, data.Revenue},
                                                   {AnalyticsParams::PLACEMENT, data.Placement},
                                                   {AnalyticsParams::COUNTRY_CODE, data.CountryCode},
                                                   {AnalyticsParams::AD_FORMAT, data.AdFormat}});
}

void AnalyticsManager::LogRevenueMediation(const std::string& networkName, const std::string& adUnit,
                                           const std::string& adFormat, double revenue) {
    // Goes straight to Send, so it is reported in development builds and before the remote
    // settings are done. The platform keeps its capitals here, unlike in LogRevenuePaid, so a
    // report that matches the text must accept both forms.
    Send(AnalyticsEvents::AD_IMPRESSION, {{AnalyticsParams::AD_PLATFORM, kMediationName},
                                          {AnalyticsParams::AD_SOURCE, networkName},
                                          {AnalyticsParams::AD_UNIT_NAME, adUnit},
                                          {AnalyticsParams::AD_FORMAT, adFormat},
                                          {AnalyticsParams::VALUE, revenue},
                                          {AnalyticsParams::CURRENCY, "USD"}});
}

// Micro-units are millionths: 12500 becomes 0.0125. A float holds about seven digits, so 1230000
// gives roughly 1.23000002 once widened to double for the client.
void AnalyticsManager::LogRevenueAppOpen(const std::string& adSourceId, int64_t valueMicros) {
    // Single precision, as the app-open layer reports it.
    const float value = float(valueMicros) / 1000000.0f;
    // The source is put together from the network name and reads "AdMob Network"; the adSourceId
    // argument goes out as the ad unit name.
    Send(AnalyticsEvents::AD_IMPRESSION, {{AnalyticsParams::AD_PLATFORM, kNetworkName},
                                          {AnalyticsParams::AD_SOURCE, std::string(kNetworkName) + " Network"},
                                          {AnalyticsParams::AD_UNIT_NAME, adSourceId},
                                          {AnalyticsParams::AD_FORMAT, "Open Ads"},
                                          {AnalyticsParams::CURRENCY, "USD"},
                                          {AnalyticsParams::VALUE, double(value)}});
}

void AnalyticsManager::LogAdsInterShowAdmob() { SendInRelease(AnalyticsEvents::AF_INTERS_ADMOB); }
void AnalyticsManager::LogAdsInterDisplayFailAdmob() { SendInRelease(AnalyticsEvents::ADS_INTER_DISPLAY_FAIL_ADMOB); }
void AnalyticsManager::LogAdsInterLoadFailAdmob() { SendInRelease(AnalyticsEvents::ADS_INTER_LOAD_FAIL_ADMOB); }

// --- The rest of the vocabulary ---

void AnalyticsManager::LogAdsRewardClick(const std::string& placement) {
    // These reward events share the release gate and do not look at isRemoteDone, unlike
    // LogRewardComplete above.
    SendInRelease(AnalyticsEvents::REWARD_CLICK, {{AnalyticsParams::PLACEMENT, placement}});
}
void AnalyticsManager::LogAdsRewardShow(const std::string& placement) {
    SendInRelease(AnalyticsEvents::AF_REWARD, {{AnalyticsParams::PLACEMENT, placement}});
}
void AnalyticsManager::LogAdsRewardFail(const std::string& placement, const std::string& errormsg) {
    SendInRelease(AnalyticsEvents::REWARD_FAIL,
                  {{AnalyticsParams::PLACEMENT, placement}, {AnalyticsParams::ERRORMSG, errormsg}});
}
void AnalyticsManager::LogAdsRewardComplete(const std::string& placement) {
    SendInRelease(AnalyticsEvents::REWARD_COMPLETE, {{AnalyticsParams::PLACEMENT, placement}});
}
void AnalyticsManager::LogAdsInterClick() { SendInRelease(AnalyticsEvents::INTER_ATTEMPT); }
// The level is accepted but not sent; the event carries no parameters.
void AnalyticsManager::LogAdsInterShow(int /*level*/) { SendInRelease(AnalyticsEvents::AF_INTERS); }
void AnalyticsManager::LogAdsInterDisplayFail() { SendInRelease(AnalyticsEvents::ADS_INTER_DISPLAY_FAIL); }
void AnalyticsManager::LogAdsInterLoadFail() { SendInRelease(AnalyticsEvents::ADS_INTER_LOAD_FAIL); }
void AnalyticsManager::LogAdsInterLoadFailLatest() { SendInRelease(AnalyticsEvents::ADS_INTER_LOAD_FAIL_LASTEST); }

void AnalyticsManager::LogGameStart(int currentLevel, int loseCount, int tryCount) {
    // The level goes out one higher than the argument, so 0 is reported as 1. LogGameEnd shifts it
    // the same way, which lets the two events be matched by level.
    SendWhenReady(AnalyticsEvents::GAME_START, {{AnalyticsParams::CURRENT_LEVEL, currentLevel + 1},
                                                {AnalyticsParams::LOSE_COUNT, loseCount},
                                                {AnalyticsParams::TRY_COUNT, tryCount}});
}

void AnalyticsManager::LogGameEnd(int currentLevel, int loseCount, int tryCount, int runTime,
                                  const std::string& result) {
    SendWhenReady(AnalyticsEvents::GAME_END, {{AnalyticsParams::CURRENT_LEVEL, currentLevel + 1},
                                              {AnalyticsParams::LOSE_COUNT, loseCount},
                                              {AnalyticsParams::TRY_COUNT, tryCount},
                                              {AnalyticsParams::RUN_TIME, runTime},
                                              {AnalyticsParams::RESULT, result}});
}

void AnalyticsManager::LogAdStart(int currentLevel, const std::string& adLocation, const std::string& adType) {
    // Uses the same shift as LogGameStart, so an ad during level 0 is reported under level 1.
    SendWhenReady(AnalyticsEvents::AD_START, {{AnalyticsParams::CURRENT_LEVEL, currentLevel + 1},
                                              {AnalyticsParams::AD_LOCATION, adLocation},
                                              {AnalyticsParams::AD_TYPE, adType}});
}

void AnalyticsManager::LogAdClose(int currentLevel, const std::string& adLocation, const std::string& adType,
                                  const std::string& adResult) {
    Send(AnalyticsEvents::AD_CLOSE, {{AnalyticsParams::CURRENT_LEVEL, currentLevel},
                                     {AnalyticsParams::AD_LOCATION, adLocation},
                                     {AnalyticsParams::AD_TYPE, adType},
                                     {AnalyticsParams::AD_RESULT, adResult}});
}
