#pragma once
// The adapter to the ad-mediation service: interstitials (falling back to the direct network's),
// rewarded ads, the medium rectangle and a mediation banner, reloaded with back-off after
// failures, with every paid impression reported to analytics.
#include <functional>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/services/MediationClient.h"

class MediationAds : public SingletonComponent<MediationAds> {
public:
    using Callback = std::function<void()>;

    // Unit ids: settings ads.units.max.<format> (Android) and ads.units.max_ios.<format> (iOS).
    std::string interstitialAdUnitId, rewardedAdUnitId, bannerAdUnitId, mrecAdUnitId;
    std::string interstitialAdUnitIdIos, rewardedAdUnitIdIos, bannerAdUnitIdIos;
    std::string mrecAdUnitIdIos;  // iOS has no MREC unit

    Callback OnRewardAds_Complete;
    Callback OnRewardAds_Fail;
    Callback OnInter_Finish;
    bool receiveReward = false;
    bool showingVideoAds = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    std::string rewardPlacement_;
    bool isMrecLoaded = false;

    void Awake() override;
    void Start() override { Setup(); }

    void Setup();
    void ShowInterstitial(const std::string& placement, Callback OnFinish);
    bool ShowRewardedAd(const std::string& placement, Callback OnFinish, Callback OnFail);
    bool isRewardedAvailable();
    bool IsLoadInterstitial();
    void LoadInterstitial();
    void LoadRewardedAd();
    void ShowMrec();
    void HideMrec();
    void ShowBanner();
    void HideBanner();
    void InitializeBannerAds();

    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeMRecAds();

    // The delay before the next timed load after `attempt` failures in a row, in seconds.
    static float InterstitialRetryDelay(int attempt);
    static float RewardedRetryDelay(int attempt);

    // --- Service callbacks ---
    void OnSdkInitialized(const pw::MediationConfiguration& configuration);
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const pw::AdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const pw::AdError& errorInfo);
    void OnInterstitialDisplayFailedEvent(const std::string& adUnitId, const pw::AdError& errorInfo, const pw::AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const pw::AdInfo& adInfo);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const pw::AdInfo& adInfo);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const pw::AdInfo& adInfo);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const pw::AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const pw::AdError& errorInfo);
    void OnRewardedAdDisplayFailedEvent(const std::string& adUnitId, const pw::AdError& errorInfo, const pw::AdInfo& adInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const pw::AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const pw::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const pw::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const std::string& label, int amount, const pw::AdInfo& adInfo);
    void OnRevenuePaidEvent(const std::string& adUnitId, const pw::AdInfo& adInfo);
    void OnMRecAdLoadedEvent(const std::string& adUnitId, const pw::AdInfo& adInfo);
    void OnMRecAdLoadFailedEvent(const std::string& adUnitId, const pw::AdError& errorInfo);
    void OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const pw::AdInfo& adInfo);
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const pw::AdInfo& adInfo);
    void OnBannerAdLoadFailedEvent(const std::string& adUnitId, const pw::AdError& errorInfo);

private:
    const std::string& InterUnit() const;
    const std::string& RewardedUnit() const;
    const std::string& BannerUnit() const;
    const std::string& MrecUnit() const;
    static void Run(const Callback& callback);
    // Runs the callback held in slot after clearing it, so a new request made from inside the
    // callback keeps its own callback.
    static void RunAndClear(Callback& slot);
};
