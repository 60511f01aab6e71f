#pragma once
// The adapter to the direct ad network: the game's bottom banner and the interstitial the
// mediation adapter falls back on, reloaded after every close and, with back-off, every failure.
#include <functional>
#include <memory>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/services/NetworkBannerView.h"
#include "engine/services/NetworkFullScreenAd.h"

class NetworkAds : public SingletonComponent<NetworkAds> {
public:
    using Callback = std::function<void()>;

    // Unit ids: settings ads.units.admob.interstitial and ads.units.admob.banner.
    std::string adUnitIdInter_;
    std::string adUnitIdBanner_;
    std::shared_ptr<pw::NetworkFullScreenAd> interstitialAd;
    std::shared_ptr<pw::NetworkBannerView> bannerView_;
    Callback onInterFinish;
    int interstitialRetryAttempt = 0;

    // Fixed text naming the direct network in revenue reports.
    static constexpr const char* kNetworkLabel = "admob";

    void Awake() override;

    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd(Callback OnFinish);
    bool IsInterReady();
    void DestroyInterstitialAd();
    void ShowBanner();
    void HideBanner();
    void LoadBannerAd();
    void PrintStatus(const std::string& message);

    static float InterstitialRetryDelay(int attempt);

private:
    void OnInterstitialLoaded(std::shared_ptr<pw::NetworkFullScreenAd> ad, const pw::AdError* error);
    void RegisterEventHandlers(const std::shared_ptr<pw::NetworkFullScreenAd>& ad);
    void RegisterBannerEvents(const std::shared_ptr<pw::NetworkBannerView>& view);
    void ReportRevenue(const char* format, int64_t valueMicros);
};
