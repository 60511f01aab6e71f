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
#include "engine/services/AnalyticsClient.h"
#include "engine/services/AnalyticsParameter.h"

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
    void LogLevelStart(int level, int stage);
    void LogLevelComplete(int level, int duration, int retry);
    void LogLevelFail(int level, const std::string& reason, int stageQuit);

    // --- Ad events ---
    void LogRewardComplete(const std::string& placement, int level);
    void LogInterShow(int level);
    void LogBannerShow(int level);
    void LogInterLoaded();
    // A paid impression of the network interstitial or banner, or of the mediation MREC.
    void LogRevenuePaid(const ImpressionData& data);
    // A paid impression of a mediation interstitial, rewarded ad or banner (never gated).
    void LogRevenueMediation(const std::string& networkName, const std::string& adUnit, const std::string& adFormat,
                             double revenue);
    // A paid impression of an app-open ad; the value arrives in micro-units (never gated).
    void LogRevenueAppOpen(const std::string& adSourceId, int64_t valueMicros);
    void LogAdsInterShowAdmob();
    void LogAdsInterDisplayFailAdmob();
    void LogAdsInterLoadFailAdmob();

    // --- The rest of the vocabulary (no flow sends these yet) ---
    void LogAdsRewardClick(const std::string& placement);
    void LogAdsRewardShow(const std::string& placement);
    void LogAdsRewardFail(const std::string& placement, const std::string& errormsg);
    void LogAdsRewardComplete(const std::string& placement);
    void LogAdsInterClick();
    void LogAdsInterShow(int level);
    void LogAdsInterDisplayFail();
    void LogAdsInterLoadFail();
    void LogAdsInterLoadFailLatest();
    void LogGameStart(int currentLevel, int loseCount, int tryCount);
    void LogGameEnd(int currentLevel, int loseCount, int tryCount, int runTime, const std::string& result);
    void LogAdStart(int currentLevel, const std::string& adLocation, const std::string& adType);
    void LogAdClose(int currentLevel, const std::string& adLocation, const std::string& adType,
                    const std::string& adResult);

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
