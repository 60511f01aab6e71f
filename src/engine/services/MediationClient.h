#pragma once
// The ad-mediation service client library as the mediation adapter sees it: initialise with the
// account key, per-unit load/ready/show for interstitial and rewarded ads, banner and medium
// rectangle (MREC) views, and per-format callbacks. Callbacks run on the frame loop.
#include <functional>
#include <string>

#include "engine/services/AdTypes.h"

namespace pw {

// The callbacks of one ad format. A callback left empty is not called. Setting the events of a
// format replaces the previous set, so subscribing again never doubles a handler.
struct MediationAdEvents {
    std::function<void(const std::string& unitId, const AdInfo&)> onLoaded;
    std::function<void(const std::string& unitId, const AdError&)> onLoadFailed;
    std::function<void(const std::string& unitId, const AdInfo&)> onDisplayed;
    std::function<void(const std::string& unitId, const AdError&, const AdInfo&)> onDisplayFailed;
    std::function<void(const std::string& unitId, const AdInfo&)> onClicked;
    std::function<void(const std::string& unitId, const AdInfo&)> onHidden;
    // Rewarded only: the viewer earned the reward (label and amount as configured on the unit).
    std::function<void(const std::string& unitId, const std::string& label, int amount, const AdInfo&)>
        onRewardReceived;
    std::function<void(const std::string& unitId, const AdInfo&)> onRevenuePaid;
    // MREC/banner only.
    std::function<void(const std::string& unitId, const AdInfo&)> onExpanded;
    std::function<void(const std::string& unitId, const AdInfo&)> onCollapsed;
};

// The service's view of this user after initialisation.
struct MediationConfiguration {
    std::string countryCode;  // ISO 3166 alpha-2, e.g. "US"
};

class MediationClient {
public:
    virtual ~MediationClient() = default;

    // Starts initialisation with the account key (a secret: never logged). onInitialized runs
    // once on the frame loop when the service is ready.
    virtual void SetInitializedCallback(std::function<void(const MediationConfiguration&)> onInitialized) = 0;
    virtual void Initialize(const std::string& accountKey) = 0;
    virtual bool IsInitialized() const = 0;
    virtual MediationConfiguration Configuration() const = 0;

    virtual void SetInterstitialEvents(MediationAdEvents events) = 0;
    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    virtual void ShowInterstitial(const std::string& unitId) = 0;

    virtual void SetRewardedEvents(MediationAdEvents events) = 0;
    virtual void LoadRewardedAd(const std::string& unitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& unitId) const = 0;
    virtual void ShowRewardedAd(const std::string& unitId) = 0;

    virtual void SetBannerEvents(MediationAdEvents events) = 0;
    virtual void CreateBanner(const std::string& unitId, AdPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unitId, AdColor color) = 0;
    virtual void LoadBanner(const std::string& unitId) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    virtual void SetMrecEvents(MediationAdEvents events) = 0;
    virtual void CreateMRec(const std::string& unitId, AdPosition position) = 0;
    virtual void LoadMRec(const std::string& unitId) = 0;
    virtual void ShowMRec(const std::string& unitId) = 0;
    virtual void HideMRec(const std::string& unitId) = 0;
};

}  // namespace pw
