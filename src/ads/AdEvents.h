#pragma once
// What the three ad adapters (MaxManager, AdmobManager, AOAManager) read from and tell the ad
// orchestration (AdsManager, AdsSDK) and the match (GameManager). The owner of AdsManager sets
// a bridge with AdEvents::Set; until then the construction defaults answer and nothing is kept.
class IAdsEvents {
public:
    virtual ~IAdsEvents() = default;

    // AdsManager
    virtual bool isIOS() const { return false; }
    virtual bool AOA_IsShow() const { return true; }
    // _timeWatchAdsLastest: seconds since the last full-screen ad.
    virtual float timeWatchAdsLastest() const { return 1e9f; }
    virtual void ResetTimeWatchAds() {}        // _timeWatchAdsLastest = 0
    virtual void ResetTimeWatchAdsBanner() {}  // _timeWatchAdsLastest_banner = 0

    // AdsSDK
    virtual bool isNoAds() const { return false; }
    virtual bool isMkt() const { return false; }
    virtual bool isUseMrec() const { return false; }
    virtual float timeAdsCapping() const { return 25; }

    // GameManager: the 0-based level index (0 while no match exists).
    virtual int levelIndex() const { return 0; }
};

class AdEvents {
public:
    // Never null: the defaults answer while no bridge is set.
    static IAdsEvents& Get() { return current_ ? *current_ : defaults_; }
    // The bridge is not owned; pass nullptr before it dies.
    static void Set(IAdsEvents* events) { current_ = events; }

private:
    static inline IAdsEvents* current_ = nullptr;
    static inline IAdsEvents defaults_;
};
