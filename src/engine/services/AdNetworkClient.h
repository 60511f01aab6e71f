#pragma once
// The direct ad network's client library: initialise, load interstitial and app-open ads
// (completion with the ad or an error), create banner views at the bottom of the screen.
// Completions and ad events run on the frame loop.
#include <functional>
#include <memory>
#include <string>

#include "engine/services/AdTypes.h"
#include "engine/services/NetworkBannerView.h"
#include "engine/services/NetworkFullScreenAd.h"

namespace pw {

class AdNetworkClient {
public:
    // Exactly one of ad / error is set.
    using LoadCompletion = std::function<void(std::shared_ptr<NetworkFullScreenAd> ad, const AdError* error)>;

    virtual ~AdNetworkClient() = default;

    // Whether the app is paused while a full-screen ad is on screen (the phone's behaviour).
    virtual void SetAppPauseWhileAdShows(bool pause) = 0;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request, LoadCompletion done) = 0;
    virtual void LoadAppOpenAd(const std::string& unitId, const AdRequest& request, LoadCompletion done) = 0;

    // The anchored adaptive banner size for the given width in the current orientation.
    virtual AdSize AnchoredAdaptiveBannerSize(int widthDp) const = 0;
    // The full screen width in device-independent pixels.
    virtual int ScreenWidthDp() const = 0;
    virtual std::shared_ptr<NetworkBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                                AdPosition position) = 0;
};

}  // namespace pw
