#pragma once
// Answers the ad adapters' questions (pacing timer, flags, unit platform, level) from the
// registered AdsManager and AdsSDK, and passes their timer resets back.
#include "ads/AdEvents.h"

class AdsBridge : public IAdsEvents {
public:
    bool isIOS() const override;
    bool AOA_IsShow() const override;
    float timeWatchAdsLastest() const override;
    void ResetTimeWatchAds() override;
    void ResetTimeWatchAdsBanner() override;
    bool isNoAds() const override;
    bool isMkt() const override;
    bool isUseMrec() const override;
    float timeAdsCapping() const override;
    int levelIndex() const override;
};
