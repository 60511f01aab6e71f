#pragma once
// The direct network client served by the house network: interstitial and app-open ads as
// loadable objects, and bottom banner views.
#include <functional>
#include <string>

#include "engine/services/AdNetworkClient.h"

namespace pw {

class HouseAdNetwork;

class HouseNetworkClient : public AdNetworkClient {
public:
    explicit HouseNetworkClient(HouseAdNetwork& network) : network_(network) {}

    // The desktop always pauses the app under a full-screen ad, as Android does; the switch is kept.
    void SetAppPauseWhileAdShows(bool pause) override { pauseWhileAdShows_ = pause; }
    void Initialize(std::function<void()> onComplete) override;
    bool IsInitialized() const override { return initialized_; }

    void LoadInterstitial(const std::string& unitId, const AdRequest& request, LoadCompletion done) override;
    void LoadAppOpenAd(const std::string& unitId, const AdRequest& request, LoadCompletion done) override;

    AdSize AnchoredAdaptiveBannerSize(int widthDp) const override;
    int ScreenWidthDp() const override { return 360; }
    std::shared_ptr<NetworkBannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;

private:
    void LoadFullScreen(AdFormat format, const std::string& unitId, LoadCompletion done);

    HouseAdNetwork& network_;
    bool initialized_ = false;
    bool pauseWhileAdShows_ = true;
    int serial_ = 0;
};

}  // namespace pw
