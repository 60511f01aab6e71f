#include "analytics/FirebaseManager.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <span>

#include "analytics/FirebaseEventID.h"
#include "analytics/FirebaseParamID.h"
#include "analytics/RemoteValues.h"
#include "core/GameHelper.h"
#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "platform/store/PreferenceStore.h"

namespace {

constexpr double kSessionTimeoutSeconds = 30 * 60;

// Runs one call into the analytics client; a failure it raises is logged and ignored here.
template <class F>
bool TryClient(const char* what, F&& call) {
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
    explicit FirstWinKey(int level) : size_(std::snprintf(text_, sizeof text_, "first_win_level_%d", level)) {}
    operator std::string_view() const { return {text_, size_t(size_)}; }  // NOLINT: reads as the key

private:
    char text_[32];
    int size_;
};

}  // namespace

void FirebaseManager::Awake() {
    if (!ins) {
        ins = this;
        if (pw::Runtime* runtime = pw::Runtime::Current()) runtime->DontDestroyOnLoad(gameObject());
    }
    pw::PreferenceStore* store = pw::PreferenceStore::Instance();
    if (!store) return;
    if (!store->HasKey("inter_time")) store->SetInt("inter_time", 25);
    if (!store->HasKey("inter_resume")) store->SetInt("inter_resume", 1);
    if (!store->HasKey("rate_config")) store->SetInt("rate_config", 3);
}

// --- Set-up and remote settings ---

void FirebaseManager::Setup() {
    _isRemoteDone = false;
    readRetries_ = 0;
    SetRemoteDefaultValue();
    pw::Ref<FirebaseManager> self = this;
    try {
        pw::Services::Analytics().CheckAndFixDependencies([self](pw::DependencyStatus status) {
            if (self) self->OnDependencies(status);
        });
    } catch (const std::exception& e) {
        pw::Log::Error(std::string("[FirebaseManager] the analytics service could not start (") + e.what() +
                       "); the game runs without analytics and remote settings.");
    }
}

void FirebaseManager::SetRemoteDefaultValue() {
    RemoteValues& values = RemoteValues::Instance();
    values.RateInLevel = 10000;
    values.isUseEmoji = true;
}

void FirebaseManager::OnDependencies(pw::DependencyStatus status) {
    if (status != pw::DependencyStatus::Available) {
        pw::Log::Warning("[FirebaseManager] Firebase is not available; analytics and remote settings stay off this launch.");
        pw::Log::Error(std::string("Could not resolve all Firebase dependencies: ") + pw::DependencyStatusName(status));
        return;
    }
    pw::Log::Info("[FirebaseManager] Firebase dependencies available; starting remote settings.");
    app = true;
    pw::AnalyticsClient& client = pw::Services::Analytics();
    TryClient("Switching on crash reports", [&] { client.SetReportUncaughtExceptionsAsFatal(true); });
    // No in-service defaults: after a fetch each field takes whatever the service answers.
    TryClient("Clearing the remote defaults", [&] { client.SetDefaults({}, nullptr); });
    TryClient("Setting the session time-out", [&] { client.SetSessionTimeout(kSessionTimeoutSeconds); });
    FetchDataAsync();
}

void FirebaseManager::FetchDataAsync() {
    pw::Ref<FirebaseManager> self = this;
    try {
        pw::Services::Analytics().Fetch(0, [self](pw::FetchStatus status) {
            if (self) self->OnFetched(status);
        });
    } catch (const std::exception& e) {
        pw::Log::Warning(std::string("[FirebaseManager] the remote-settings fetch could not start (") + e.what() +
                         "); the current values stay.");
        _isRemoteDone = true;
    }
}

void FirebaseManager::OnFetched(pw::FetchStatus status) {
    if (status != pw::FetchStatus::Success) {
        pw::Log::Warning(status == pw::FetchStatus::Cancelled ? "Fetch canceled." : "Fetch encountered an error.");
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
            self->FetchComplete();
            self->_isRemoteDone = true;
        });
    });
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
            if (value.source() == pw::RemoteValue::Source::Static) return;
            assign(value);
        } catch (const std::exception& e) {
            failed = true;
            pw::Log::Warning(std::string("[FirebaseManager] remote value \"") + key + "\" could not be read (" + e.what() +
                             "); its field keeps its value. Fix the value on the remote-settings service.");
        }
    };
    read("inter_time", [&](const pw::RemoteValue& v) { values.timeAdsCapping = float(v.AsLong()); });
    read("collapse_time", [&](const pw::RemoteValue& v) { values.timeAdsCapping_banner = float(v.AsLong()); });
    read("isCheckInternet", [&](const pw::RemoteValue& v) { values.isCheckInternet = v.AsBool(); });
    read("isNoel", [&](const pw::RemoteValue& v) { values.isNoel = v.AsBool(); });
    read("isUseMrec", [&](const pw::RemoteValue& v) { values.isUseMrec = v.AsBool(); });
    read("enable_animal", [&](const pw::RemoteValue& v) { values.enableAnimalMode = v.AsBool(); });
    read("LEVEL_SHOW_RATE", [&](const pw::RemoteValue& v) { values.RateInLevel = int32_t(v.AsLong()); });
    ++values.appliedCount;
    if (failed && readRetries_ < kMaxReadRetries) {
        ++readRetries_;
        FetchDataAsync();
    }
}

// --- Sending ---

bool FirebaseManager::IsReleaseBuild() {
    pw::Device& device = pw::Services::Device();
    return !device.IsDevelopmentBuild() && !device.IsDevelopmentHost();
}

void FirebaseManager::Send(std::string_view name, Parameters parameters) {
    try {
        pw::Services::Analytics().LogEvent(name, std::span(parameters.begin(), parameters.size()));
    } catch (const std::exception& e) {
        pw::Log::Warning("[FirebaseManager] event \"" + std::string(name) + "\" was dropped: " + e.what());
    }
}

void FirebaseManager::SendWhenReady(std::string_view name, Parameters parameters) {
    if (_isRemoteDone) Send(name, parameters);
}

void FirebaseManager::SendInRelease(std::string_view name, Parameters parameters) {
    if (IsReleaseBuild()) Send(name, parameters);
}

bool FirebaseManager::IsFirstWinPending(int level) {
    pw::PreferenceStore* store = pw::PreferenceStore::Instance();
    return !store || !store->HasKey(FirstWinKey(level));
}

// --- Generic events ---

void FirebaseManager::LogEvent(const std::string& name) { SendWhenReady(name); }

void FirebaseManager::LogEvent(const std::string& parameter, const std::string& message, int value) {
    SendWhenReady(parameter, {{message + "empty", value}});
}

void FirebaseManager::LogEvent(const std::string& parameter, const std::string& message, const std::string& value) {
    SendWhenReady(parameter, {{message + "empty", value}});
}

// --- Level events ---

void FirebaseManager::E_LevelStart(int level, int stage) {
    if (!_isRemoteDone || !IsFirstWinPending(level)) return;
    Send("level_start", {{"level", std::to_string(level)},
                         {"day", GameHelper::GetUserLoginDay()},
                         {"stage", std::to_string(stage)}});
}

void FirebaseManager::E_LevelComplete(int level, int duration, int retry) {
    if (!_isRemoteDone || !IsFirstWinPending(level)) return;
    Send("level_complete", {{"level", std::to_string(level)},
                            {"duration", std::to_string(duration)},
                            {"retry", std::to_string(retry)}});
    if (pw::PreferenceStore* store = pw::PreferenceStore::Instance()) store->SetInt(FirstWinKey(level), 1);
}

void FirebaseManager::E_LevelFail(int level, const std::string& reason, int stageQuit) {
    if (!_isRemoteDone || !IsFirstWinPending(level)) return;
    Send("level_fail", {{"level", std::to_string(level)}, {"reason", reason}, {"stage-quit", stageQuit}});
}

// --- Ad events ---

void FirebaseManager::E_RewardComplete(const std::string& placement, int level) {
    if (!_isRemoteDone) return;
    Send("ads_reward_complete",
         {{"placement", placement}, {"level", std::to_string(level)}, {"day", GameHelper::GetUserLoginDay()}});
}

void FirebaseManager::E_InterShow(int level) {
    if (!_isRemoteDone) return;
    Send("ad_inter_show", {{"level", std::to_string(level)}, {"day", GameHelper::GetUserLoginDay()}});
}

void FirebaseManager::E_BannerShow(int level) {
    if (!_isRemoteDone) return;
    Send("ad_banner_show", {{"level", std::to_string(level)}, {"day", GameHelper::GetUserLoginDay()}});
}

void FirebaseManager::E_InterLoaded() { SendWhenReady("ad_inter_loaded"); }

void FirebaseManager::ADS_RevenuePain(const ImpressionData& data) {
    std::string platform = kMediationName;
    for (char& c : platform) c = char(std::tolower(static_cast<unsigned char>(c)));
    SendInRelease("ad_impression", {{"ad_platform", platform},
                                    {"ad_source", data.NetworkName},
                                    {"ad_unit_name", data.AdUnitIdentifier},
                                    {"currency", "USD"},
                                    {"value", data.Revenue},
                                    {"placement", data.Placement},
                                    {"country_code", data.CountryCode},
                                    {"ad_format", data.AdFormat}});
}

void FirebaseManager::ADS_RevenueMediation(const std::string& networkName, const std::string& adUnit,
                                           const std::string& adFormat, double revenue) {
    Send("ad_impression", {{"ad_platform", kMediationName},
                           {"ad_source", networkName},
                           {"ad_unit_name", adUnit},
                           {"ad_format", adFormat},
                           {"value", revenue},
                           {"currency", "USD"}});
}

void FirebaseManager::ADS_RevenueAppOpen(const std::string& adSourceId, int64_t valueMicros) {
    // Single precision, as the app-open layer reports it.
    const float value = float(valueMicros) / 1000000.0f;
    Send("ad_impression", {{"ad_platform", kNetworkName},
                           {"ad_source", std::string(kNetworkName) + " Network"},
                           {"ad_unit_name", adSourceId},
                           {"ad_format", "Open Ads"},
                           {"currency", "USD"},
                           {"value", double(value)}});
}

void FirebaseManager::ads_inter_show_admob() { SendInRelease("af_inters_admob"); }
void FirebaseManager::ads_inter_display_fail_admob() { SendInRelease("ads_inter_display_fail_admob"); }
void FirebaseManager::ads_inter_load_fail_admob() { SendInRelease("ads_inter_load_fail_admob"); }

// --- The rest of the vocabulary ---

void FirebaseManager::ads_reward_click(const std::string& placement) { SendInRelease("reward_click", {{"placement", placement}}); }
void FirebaseManager::ads_reward_show(const std::string& placement) { SendInRelease("af_reward", {{"placement", placement}}); }
void FirebaseManager::ads_reward_fail(const std::string& placement, const std::string& errormsg) {
    SendInRelease("reward_fail", {{"placement", placement}, {"errormsg", errormsg}});
}
void FirebaseManager::ads_reward_complete(const std::string& placement) {
    SendInRelease("reward_complete", {{"placement", placement}});
}
void FirebaseManager::ads_inter_click() { SendInRelease("inter_attempt"); }
void FirebaseManager::ads_inter_show(int /*level*/) { SendInRelease("af_inters"); }
void FirebaseManager::ads_inter_display_fail() { SendInRelease("ads_inter_display_fail"); }
void FirebaseManager::ads_inter_load_fail() { SendInRelease("ads_inter_load_fail"); }
void FirebaseManager::ads_inter_load_fail_lastest() { SendInRelease("ads_inter_load_fail_lastest"); }

void FirebaseManager::LogGame_StartEvent(int current_level, int lose_count, int try_count) {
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
