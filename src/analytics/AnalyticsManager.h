#pragma once
// The game's one gateway to the analytics, crash-reporting and remote-settings service: brings
// it up, fetches the remote settings once per launch into RemoteValues, and sends every
// analytics event under its gate (remote settings done, release build, or always).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/ImpressionData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/AnalyticsParameter.h"
#include "engine/services/AnalyticsClient.h"

class AnalyticsManager : public pw::Component {
public:
    // Names the revenue report uses for the mediation service and the direct ad network.
    static constexpr const char* kMediationName = "AppLovin";
    static constexpr const char* kNetworkName = "AdMob";
    // Refetches after values that cannot be read, so a bad value on the service cannot loop.
    static constexpr int kMaxReadRetries = 2;

    static inline pw::Ref<AnalyticsManager> instance;

    // The service is up (its dependencies were reported available).
    bool app = false;
    // True once the first remote fetch has finished, with or without success.
    bool isRemoteDone = false;

    void Awake() override;

    // --- Set-up and remote settings ---
    void Setup();
    void SetRemoteDefaultValue();
    void FetchRemoteData() { FetchDataAsync(); }
    void FetchDataAsync();
    void FetchComplete();

    // --- Generic events (sent once the remote settings are done) ---
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& parameter, const std::string& message, int value);
    void LogEvent(const std::string& parameter, const std::string& message, const std::string& value);

    // --- Level events (remote settings done, and only until the level is first won) ---
    void E_LevelStart(int level, int stage);
    void E_LevelComplete(int level, int duration, int retry);
    void E_LevelFail(int level, const std::string& reason, int stageQuit);

    // --- Ad events ---
    void E_RewardComplete(const std::string& placement, int level);
    void E_InterShow(int level);
    void E_BannerShow(int level);
    void E_InterLoaded();
    // A paid impression of the network interstitial or banner, or of the mediation MREC.
    void ADS_RevenuePain(const ImpressionData& data);
    // A paid impression of a mediation interstitial, rewarded ad or banner (never gated).
    void ADS_RevenueMediation(const std::string& networkName, const std::string& adUnit, const std::string& adFormat,
                              double revenue);
    // A paid impression of an app-open ad; the value arrives in micro-units (never gated).
    void ADS_RevenueAppOpen(const std::string& adSourceId, int64_t valueMicros);
    void ads_inter_show_admob();
    void ads_inter_display_fail_admob();
    void ads_inter_load_fail_admob();

    // --- The rest of the vocabulary (no flow sends these yet) ---
    void ads_reward_click(const std::string& placement);
    void ads_reward_show(const std::string& placement);
    void ads_reward_fail(const std::string& placement, const std::string& errormsg);
    void ads_reward_complete(const std::string& placement);
    void ads_inter_click();
    void ads_inter_show(int level);
    void ads_inter_display_fail();
    void ads_inter_load_fail();
    void ads_inter_load_fail_lastest();
    void LogGame_StartEvent(int current_level, int lose_count, int try_count);
    void LogGame_EndEvent(int current_level, int lose_count, int try_count, int run_time, const std::string& result);
    void LogAd_StartEvent(int current_level, const std::string& ad_location, const std::string& ad_type);
    void LogAdClose(int current_level, const std::string& ad_location, const std::string& ad_type,
                          const std::string& ad_result);

    // Release gate: not a development build and not on the development host.
    static bool IsReleaseBuild();

private:
    void OnDependencies(pw::DependencyStatus status);
    void OnFetched(pw::FetchStatus status);
    // The first-win rule: level events stop once the level has been won.
    static bool IsFirstWinPending(int level);
    // The parameters are written at the call ({{"level", "3"}, ...}) and stay on the stack.
    using Parameters = std::initializer_list<pw::AnalyticsParameter>;
    static void Send(std::string_view name, Parameters parameters = {});
    void SendWhenReady(std::string_view name, Parameters parameters = {});
    void SendInRelease(std::string_view name, Parameters parameters = {});

    int readRetries_ = 0;
};
