/*
 * Starts the analytics service, loads the remote settings and reports game, level and ad events.
 * Control passes from Setup to OnDependencies, then FetchDataAsync, OnFetched and FetchComplete,
 * each step begun by the one before or by the client's callback. The shared state is
 * _isRemoteDone, raised when a fetch has ended well or badly, and RemoteValues, which
 * FetchComplete fills. Event methods reach the client through Send, either directly or behind a
 * test of that flag or of the release build. Nothing is queued, so an event stopped by its gate is
 * gone.
 */
#include "analytics/FirebaseManager.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <span>

#include "analytics/FirebaseEventID.h"
#include "analytics/FirebaseParamID.h"
#include "analytics/RemoteKeys.h"
#include "analytics/RemoteValues.h"
#include "core/GameHelper.h"
#include "core/PrefKeys.h"
#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "platform/store/PreferenceStore.h"

namespace {

// 30 minutes times 60, so 1800 seconds.
constexpr double kSessionTimeoutSeconds = 30 * 60;

// Runs one call into the analytics client; a failure it raises is logged and ignored here.
template <class F>
bool TryClient(const char* what, F&& call) {
    // The result says whether the call came back without raising, not whether any work it started
    // has finished. OnFetched relies on that difference when it starts the activation.
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        pw::Log::Warning(std::string("[FirebaseManager] ") + what + " failed (" + e.what() + "); the game goes on without it.");
    } catch (...) {
        pw::Log::Warning(std::string("[FirebaseManager] ") + what + " failed; the game goes on without it.");
    }
    return false;
}

// "first_win_level_<n>", in a buffer of its own: the check runs on every new island.
class FirstWinKey {
public:
    // The return value of snprintf, the number of characters before the terminator, is kept as the
    // key's length. Prefix (16) and longest int (11, with the minus sign) add up to 27, below the
    // 31 that fit beside the terminator. Had the text been cut short, the stored length would run
    // past the buffer, so a new prefix must stay within that limit.
    explicit FirstWinKey(int level)
        : size_(std::snprintf(text_, sizeof text_, "%s%d", PrefKeys::FirstWinLevel, level)) {}
    // No copy is made: the characters stay in this object, so the view must not outlive it. The
    // uses below pass a temporary straight into HasKey or SetInt, and it lives until the call
    // ends.
    operator std::string_view() const { return {text_, size_t(size_)}; }  // NOLINT: reads as the key

private:
    char text_[32];
    int size_;
};

}  // namespace

// Whichever component wakes first becomes ins and is kept when scenes change. Any further one does
// not replace it, though it does go on to the preference checks.
void FirebaseManager::Awake() {
    if (!ins) {
        ins = this;
        if (pw::Runtime* runtime = pw::Runtime::Current()) runtime->DontDestroyOnLoad(gameObject());
    }
    pw::PreferenceStore* store = pw::PreferenceStore::Instance();
    if (!store) return;
    // Testing for the key first keeps a stored choice from being reset at each launch. Only
    // missing entries receive the starting values 25, 1 and 3.
    if (!store->HasKey(PrefKeys::InterTime)) store->SetInt(PrefKeys::InterTime, 25);
    if (!store->HasKey(PrefKeys::InterResume)) store->SetInt(PrefKeys::InterResume, 1);
    if (!store->HasKey(PrefKeys::RateConfig)) store->SetInt(PrefKeys::RateConfig, 3);
}

// --- Set-up and remote settings ---

void FirebaseManager::Setup() {
    // All state is put back before the client is called, since its callback might run before the
    // call returns and must not have its outcome undone.
    _isRemoteDone = false;
    readRetries_ = 0;
    SetRemoteDefaultValue();
    pw::Ref<FirebaseManager> self = this;
    try {
        pw::Services::Analytics().CheckAndFixDependencies([self](pw::DependencyStatus status) {
            // Holding a Ref and testing it on arrival means that an answer for a component that is
            // gone is ignored.
            if (self) self->OnDependencies(status);
        });
    } catch (const std::exception& e) {
        // No callback follows a failed start, and _isRemoteDone remains false, so the events that
        // depend on it are not sent.
        pw::Log::Error(std::string("[FirebaseManager] the analytics service could not start (") + e.what() +
                       "); the game runs without analytics and remote settings.");
    }
}

// Run from Setup before any fetch, so remote values come on top of these. FetchComplete can
// overwrite RateInLevel but reads no key for isUseEmoji; the other fields are not touched here.
void FirebaseManager::SetRemoteDefaultValue() {
    RemoteValues& values = RemoteValues::Instance();
    values.RateInLevel = 10000;
    values.isUseEmoji = true;
}

void FirebaseManager::OnDependencies(pw::DependencyStatus status) {
    if (status != pw::DependencyStatus::Available) {
        pw::Log::Warning("[FirebaseManager] Firebase is not available; analytics and remote settings stay off this launch.");
        pw::Log::Error(std::string("Could not resolve all Firebase dependencies: ") + pw::DependencyStatusName(status));
        // Neither app nor _isRemoteDone is set on this path and no fetch starts, so events behind
        // the flag are discarded.
        return;
    }
    pw::Log::Info("[FirebaseManager] Firebase dependencies available; starting remote settings.");
    app = true;
    pw::AnalyticsClient& client = pw::Services::Analytics();
    // The three settings are guarded separately: if one raises, a warning names it and the next
    // still runs, as does the fetch at the end.
    TryClient("Switching on crash reports", [&] { client.SetReportUncaughtExceptionsAsFatal(true); });
    // No in-service defaults: after a fetch each field takes whatever the service answers.
    TryClient("Clearing the remote defaults", [&] { client.SetDefaults({}, nullptr); });
    TryClient("Setting the session time-out", [&] { client.SetSessionTimeout(kSessionTimeoutSeconds); });
    FetchDataAsync();
}

// Asks for fresh values and returns without waiting. Besides the first fetch from OnDependencies,
// FetchComplete calls it again when a value could not be read.
void FirebaseManager::FetchDataAsync() {
    pw::Ref<FirebaseManager> self = this;
    try {
        pw::Services::Analytics().Fetch(0, [self](pw::FetchStatus status) {
            if (self) self->OnFetched(status);
        });
    } catch (const std::exception& e) {
        pw::Log::Warning(std::string("[FirebaseManager] the remote-settings fetch could not start (") + e.what() +
                         "); the current values stay.");
        // OnFetched will not be called after a failed start, so the flag has to be raised here for
        // the waiting events to be let through with the settings at hand.
        _isRemoteDone = true;
    }
}

void FirebaseManager::OnFetched(pw::FetchStatus status) {
    if (status != pw::FetchStatus::Success) {
        pw::Log::Warning(status == pw::FetchStatus::Cancelled ? "Fetch canceled." : "Fetch encountered an error.");
        // The flag means that fetching is over, not that it worked. After a failure the game keeps
        // its current values and its events start to flow.
        _isRemoteDone = true;
        return;
    }
    pw::Log::Warning("Fetch completed successfully!");
    // The values are read once activation has finished; reading before it would see the
    // previous launch's values (or none) on a service that activates asynchronously.
    pw::Ref<FirebaseManager> self = this;
    const bool started = TryClient("Activating the fetched remote values", [&] {
        pw::Services::Analytics().Activate([self](bool) {
            if (!self) return;
            // This order matters: raising the flag first would let other code take the settings as
            // final while they still held the older values. The bool passed by the client is not
            // used, and a repeat fetch begun in FetchComplete does not delay the flag.
            self->FetchComplete();
            self->_isRemoteDone = true;
        });
    });
    // From here the callback finishes the job. Without this return the values would also be read
    // at once, possibly before they were activated.
    if (started) return;
    // Without activation the values read are the current ones; the fetch still counts as done.
    FetchComplete();
    _isRemoteDone = true;
}

void FirebaseManager::FetchComplete() {
    pw::Log::Warning("fetchTasking");
    pw::AnalyticsClient& client = pw::Services::Analytics();
    RemoteValues& values = RemoteValues::Instance();
    bool failed = false;
    // Each key is read on its own: a value that cannot be read keeps the field as it was, and so
    // does a key the fetched file does not hold (a file that sets one key leaves the others be).
    auto read = [&](const char* key, auto assign) {
        try {
            const pw::RemoteValue value = client.GetValue(key);
            // Static is the source given for a key with neither a fetched value nor a default, and
            // OnDependencies has asked for the defaults to be empty. Leaving early keeps a filler
            // value out of the field.
            if (value.source() == pw::RemoteValue::Source::Static) return;
            // AsLong or AsBool is evaluated before the field is written. If it raises, the handler
            // below takes over with the field unchanged and the remaining keys are still read.
            assign(value);
        } catch (const std::exception& e) {
            // One unreadable key is enough to ask for a new fetch after all the keys have been
            // gone through.
            failed = true;
            pw::Log::Warning(std::string("[FirebaseManager] remote value \"") + key + "\" could not be read (" + e.what() +
                             "); its field keeps its value. Fix the value on the remote-settings service.");
        }
    };
    // An integer read followed by a conversion: a remote 45 becomes 45.0f.
    read(RemoteKeys::InterTime, [&](const pw::RemoteValue& v) { values.timeAdsCapping = float(v.AsLong()); });
    read(RemoteKeys::CollapseTime, [&](const pw::RemoteValue& v) { values.timeAdsCapping_banner = float(v.AsLong()); });
    read(RemoteKeys::IsCheckInternet, [&](const pw::RemoteValue& v) { values.isCheckInternet = v.AsBool(); });
    read(RemoteKeys::IsNoel, [&](const pw::RemoteValue& v) { values.isNoel = v.AsBool(); });
    read(RemoteKeys::IsUseMrec, [&](const pw::RemoteValue& v) { values.isUseMrec = v.AsBool(); });
    read(RemoteKeys::EnableAnimal, [&](const pw::RemoteValue& v) { values.enableAnimalMode = v.AsBool(); });
    // Converted to 32 bits for the field; with the key absent, the 10000 set in
    // SetRemoteDefaultValue remains.
    read(RemoteKeys::LevelShowRate, [&](const pw::RemoteValue& v) { values.RateInLevel = int32_t(v.AsLong()); });
    // Goes up once for each pass, whether or not any field changed, so it cannot serve as proof of
    // new values.
    ++values.appliedCount;
    // The limit counts repeats, not passes: the first pass comes on top of it. Setup is what sets
    // the count back to zero, and without the limit a value that stays bad would cause endless
    // fetching.
    if (failed && readRetries_ < kMaxReadRetries) {
        ++readRetries_;
        FetchDataAsync();
    }
}

// --- Sending ---

bool FirebaseManager::IsReleaseBuild() {
    pw::Device& device = pw::Services::Device();
    // Both tests must come out negative, so a development build or a development host alone is
    // enough to hold back the release-only events.
    return !device.IsDevelopmentBuild() && !device.IsDevelopmentHost();
}

// Wraps the parameter list in a span without copying it, so the list must stay alive during the
// call, as a braced list at the call does. A std::exception from the client costs this one event
// and a warning, and the caller carries on as if it had been sent.
void FirebaseManager::Send(std::string_view name, Parameters parameters) {
    try {
        pw::Services::Analytics().LogEvent(name, std::span(parameters.begin(), parameters.size()));
    } catch (const std::exception& e) {
        pw::Log::Warning("[FirebaseManager] event \"" + std::string(name) + "\" was dropped: " + e.what());
    }
}

void FirebaseManager::SendWhenReady(std::string_view name, Parameters parameters) {
    // With the flag still false the event is lost, and raising the flag later does not bring it
    // back.
    if (_isRemoteDone) Send(name, parameters);
}

void FirebaseManager::SendInRelease(std::string_view name, Parameters parameters) {
    // Looks only at the kind of build and host; whether the remote settings have arrived makes no
    // difference here.
    if (IsReleaseBuild()) Send(name, parameters);
}

bool FirebaseManager::IsFirstWinPending(int level) {
    pw::PreferenceStore* store = pw::PreferenceStore::Instance();
    // A level counts as won as soon as its key exists, whatever number is stored. With no store
    // the answer is true, so missing storage does not silence the level events.
    return !store || !store->HasKey(FirstWinKey(level));
}

// --- Generic events ---

void FirebaseManager::LogEvent(const std::string& name) { SendWhenReady(name); }

// The argument called parameter is used as the event name. The message, with the suffix added,
// names the event's single parameter, and value fills it; the text version below works the same
// way.
void FirebaseManager::LogEvent(const std::string& parameter, const std::string& message, int value) {
    SendWhenReady(parameter, {{message + FirebaseParamID::MESSAGE_SUFFIX, value}});
}

void FirebaseManager::LogEvent(const std::string& parameter, const std::string& message, const std::string& value) {
    SendWhenReady(parameter, {{message + FirebaseParamID::MESSAGE_SUFFIX, value}});
}

// --- Level events ---

void FirebaseManager::E_LevelStart(int level, int stage) {
    // Leaving before the list is put together saves the string conversions and the login-day
    // lookup for a level that is already won.
    if (!_isRemoteDone || !IsFirstWinPending(level)) return;
    Send(FirebaseEventID::LEVEL_START, {{FirebaseParamID::LEVEL, std::to_string(level)},
                                        {FirebaseParamID::DAY, GameHelper::GetUserLoginDay()},
                                        {FirebaseParamID::STAGE, std::to_string(stage)}});
}

void FirebaseManager::E_LevelComplete(int level, int duration, int retry) {
    // Because this comes before the key is written, a win during loading does not use up the
    // level's one report; a later win can still send it.
    if (!_isRemoteDone || !IsFirstWinPending(level)) return;
    Send(FirebaseEventID::LEVEL_COMPLETE, {{FirebaseParamID::LEVEL, std::to_string(level)},
                                           {FirebaseParamID::DURATION, std::to_string(duration)},
                                           {FirebaseParamID::RETRY, std::to_string(retry)}});
    // Closes the level for all three level events: after a first win of level 7,
    // "first_win_level_7" exists and IsFirstWinPending(7) is false. With no store the key cannot
    // be kept, so later wins are reported again.
    if (pw::PreferenceStore* store = pw::PreferenceStore::Instance()) store->SetInt(FirstWinKey(level), 1);
}

void FirebaseManager::E_LevelFail(int level, const std::string& reason, int stageQuit) {
    if (!_isRemoteDone || !IsFirstWinPending(level)) return;
    // Does not write the first-win key, so a level can report any number of failures until it is
    // won. The quit stage is sent as a number, the level as text.
    Send(FirebaseEventID::LEVEL_FAIL, {{FirebaseParamID::LEVEL, std::to_string(level)},
                                       {FirebaseParamID::REASON, reason},
                                       {FirebaseParamID::STAGE_QUIT, stageQuit}});
}

// --- Ad events ---

void FirebaseManager::E_RewardComplete(const std::string& placement, int level) {
    // The flag is read here and not through SendWhenReady, so that nothing is built for an event
    // that would be dropped.
    if (!_isRemoteDone) return;
    Send(FirebaseEventID::ADS_REWARD_COMPLETE, {{FirebaseParamID::PLACEMENT, placement},
                                                {FirebaseParamID::LEVEL, std::to_string(level)},
                                                {FirebaseParamID::DAY, GameHelper::GetUserLoginDay()}});
}

void FirebaseManager::E_InterShow(int level) {
    if (!_isRemoteDone) return;
    Send(FirebaseEventID::AD_INTER_SHOW,
         {{FirebaseParamID::LEVEL, std::to_string(level)}, {FirebaseParamID::DAY, GameHelper::GetUserLoginDay()}});
}

void FirebaseManager::E_BannerShow(int level) {
    if (!_isRemoteDone) return;
    Send(FirebaseEventID::AD_BANNER_SHOW,
         {{FirebaseParamID::LEVEL, std::to_string(level)}, {FirebaseParamID::DAY, GameHelper::GetUserLoginDay()}});
}

void FirebaseManager::E_InterLoaded() { SendWhenReady(FirebaseEventID::AD_INTER_LOADED); }

void FirebaseManager::ADS_RevenuePain(const ImpressionData& data) {
    std::string platform = kMediationName;
    // Works on a copy, so kMediationName itself keeps its letter case. Going through unsigned char
    // matters because std::tolower accepts only EOF and values an unsigned char can hold.
    for (char& c : platform) c = char(std::tolower(static_cast<unsigned char>(c)));
    // This revenue report passes the release gate, while the two below go directly to Send.
    SendInRelease(FirebaseEventID::AD_IMPRESSION, {{FirebaseParamID::AD_PLATFORM, platform},
                                                   {FirebaseParamID::AD_SOURCE, data.NetworkName},
                                                   {FirebaseParamID::AD_UNIT_NAME, data.AdUnitIdentifier},
                                                   {FirebaseParamID::CURRENCY, "USD"},
                                                   {FirebaseParamID::VALUE, data.Revenue},
                                                   {FirebaseParamID::PLACEMENT, data.Placement},
                                                   {FirebaseParamID::COUNTRY_CODE, data.CountryCode},
                                                   {FirebaseParamID::AD_FORMAT, data.AdFormat}});
}

void FirebaseManager::ADS_RevenueMediation(const std::string& networkName, const std::string& adUnit,
                                           const std::string& adFormat, double revenue) {
    // Has no gate, so test impressions in a development build are reported as well. The platform
    // name is sent as it is declared, without the lower-casing in ADS_RevenuePain.
    Send(FirebaseEventID::AD_IMPRESSION, {{FirebaseParamID::AD_PLATFORM, kMediationName},
                                          {FirebaseParamID::AD_SOURCE, networkName},
                                          {FirebaseParamID::AD_UNIT_NAME, adUnit},
                                          {FirebaseParamID::AD_FORMAT, adFormat},
                                          {FirebaseParamID::VALUE, revenue},
                                          {FirebaseParamID::CURRENCY, "USD"}});
}

// Dividing by a million turns micro-units into whole currency units: 2500000 becomes 2.5. Above
// 16777216 micro-units a float can no longer hold each integer exactly, so larger amounts are
// rounded slightly before the division.
void FirebaseManager::ADS_RevenueAppOpen(const std::string& adSourceId, int64_t valueMicros) {
    // Single precision, as the app-open layer reports it.
    const float value = float(valueMicros) / 1000000.0f;
    // The final conversion to double changes the type only; the digits lost in single precision do
    // not come back.
    Send(FirebaseEventID::AD_IMPRESSION, {{FirebaseParamID::AD_PLATFORM, kNetworkName},
                                          {FirebaseParamID::AD_SOURCE, std::string(kNetworkName) + " Network"},
                                          {FirebaseParamID::AD_UNIT_NAME, adSourceId},
                                          {FirebaseParamID::AD_FORMAT, "Open Ads"},
                                          {FirebaseParamID::CURRENCY, "USD"},
                                          {FirebaseParamID::VALUE, double(value)}});
}

void FirebaseManager::ads_inter_show_admob() { SendInRelease(FirebaseEventID::AF_INTERS_ADMOB); }
void FirebaseManager::ads_inter_display_fail_admob() { SendInRelease(FirebaseEventID::ADS_INTER_DISPLAY_FAIL_ADMOB); }
void FirebaseManager::ads_inter_load_fail_admob() { SendInRelease(FirebaseEventID::ADS_INTER_LOAD_FAIL_ADMOB); }

// --- The rest of the vocabulary ---

void FirebaseManager::ads_reward_click(const std::string& placement) {
    // The reward events from here to ads_reward_complete need a release build but not the remote
    // settings.
    SendInRelease(FirebaseEventID::REWARD_CLICK, {{FirebaseParamID::PLACEMENT, placement}});
}
void FirebaseManager::ads_reward_show(const std::string& placement) {
    SendInRelease(FirebaseEventID::AF_REWARD, {{FirebaseParamID::PLACEMENT, placement}});
}
void FirebaseManager::ads_reward_fail(const std::string& placement, const std::string& errormsg) {
    SendInRelease(FirebaseEventID::REWARD_FAIL,
                  {{FirebaseParamID::PLACEMENT, placement}, {FirebaseParamID::ERRORMSG, errormsg}});
}
void FirebaseManager::ads_reward_complete(const std::string& placement) {
    SendInRelease(FirebaseEventID::REWARD_COMPLETE, {{FirebaseParamID::PLACEMENT, placement}});
}
void FirebaseManager::ads_inter_click() { SendInRelease(FirebaseEventID::INTER_ATTEMPT); }
// The argument is left unnamed because the event goes out without parameters.
void FirebaseManager::ads_inter_show(int /*level*/) { SendInRelease(FirebaseEventID::AF_INTERS); }
void FirebaseManager::ads_inter_display_fail() { SendInRelease(FirebaseEventID::ADS_INTER_DISPLAY_FAIL); }
void FirebaseManager::ads_inter_load_fail() { SendInRelease(FirebaseEventID::ADS_INTER_LOAD_FAIL); }
void FirebaseManager::ads_inter_load_fail_lastest() { SendInRelease(FirebaseEventID::ADS_INTER_LOAD_FAIL_LASTEST); }

void FirebaseManager::LogGame_StartEvent(int current_level, int lose_count, int try_count) {
    // Adds one to the level, so a caller's 4 is reported as 5; the end event does the same, which
    // keeps a game's start and end under one level number.
    SendWhenReady(FirebaseEventID::GAME_START, {{FirebaseParamID::CURRENT_LEVEL, current_level + 1},
                                               {FirebaseParamID::LOSE_COUNT, lose_count},
                                               {FirebaseParamID::TRY_COUNT, try_count}});
}

void FirebaseManager::LogGame_EndEvent(int current_level, int lose_count, int try_count, int run_time,
                                       const std::string& result) {
    SendWhenReady(FirebaseEventID::GAME_END, {{FirebaseParamID::CURRENT_LEVEL, current_level + 1},
                                             {FirebaseParamID::LOSE_COUNT, lose_count},
                                             {FirebaseParamID::TRY_COUNT, try_count},
                                             {FirebaseParamID::RUN_TIME, run_time},
                                             {FirebaseParamID::RESULT, result}});
}

void FirebaseManager::LogAd_StartEvent(int current_level, const std::string& ad_location, const std::string& ad_type) {
    // Shifted by one like the game events, so an ad start lines up with the game in which it was
    // shown.
    SendWhenReady(FirebaseEventID::AD_START, {{FirebaseParamID::CURRENT_LEVEL, current_level + 1},
                                             {FirebaseParamID::AD_LOCATION, ad_location},
                                             {FirebaseParamID::AD_TYPE, ad_type}});
}

void FirebaseManager::LogAd_Closeevent(int current_level, const std::string& ad_location, const std::string& ad_type,
                                       const std::string& ad_result) {
    Send(FirebaseEventID::AD_CLOSE, {{FirebaseParamID::CURRENT_LEVEL, current_level},
                                     {FirebaseParamID::AD_LOCATION, ad_location},
                                     {FirebaseParamID::AD_TYPE, ad_type},
                                     {FirebaseParamID::AD_RESULT, ad_result}});
}
