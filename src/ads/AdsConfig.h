#pragma once
// The advertising configuration the ad adapters read: the no-ads and marketing flags, kept by the
// start-up component (AdsStartup, which registers itself here as it wakes), and the remote-set pacing
// and switches. It sits below the adapters, so they read it without reaching the start-up that
// calls them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AdsConfig : public pw::Component {
public:
    // Marketing build: no interstitial and no banner is ever shown (scene data only).
    bool isMkt = false;
    // Preference "NoAds" = 1: no interstitials, network banner, MREC or interstitial loads.
    bool isNoAds = false;

    // The remote-set values are kept in RemoteValues, where a late fetch still lands; these
    // read and set them there, with or without an instance.
    static float timeAdsCapping();
    static void SetTimeAdsCapping(float seconds);
    static float timeAdsCappingBanner();
    static bool isNoel();
    static bool isUseMrec();
    static bool isCheckInternet();

    // The flags of the registered instance, as the ad adapters read them; off while none is.
    static bool NoAdsActive() { return registered && registered->isNoAds; }
    static bool MarketingBuild() { return registered && registered->isMkt; }

protected:
    // The start-up component, set as it wakes.
    static inline pw::Ref<AdsConfig> registered;
};
