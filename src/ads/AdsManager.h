#pragma once
// The ad facade every screen and racer calls: paced interstitials behind a one-second overlay,
// rewarded ads, and the bottom banner or medium rectangle. It owns the two pacing timers and
// picks the adapter that serves each request; the adapters read the fields it shares with them
// (AdsCommon). What it needs from the layers above (the overlay, the level) comes through hooks
// they set.
#include <functional>
#include <string>

#include "ads/AdsCommon.h"
#include "ads/MrecBanner.h"
#include "core/PrefKeys.h"
#include "engine/core/Ref.h"

class AdsManager : public AdsCommon {
public:
    using Callback = std::function<void()>;

    static constexpr int kTargetFrameRate = 60;
    static constexpr float kSplashSeconds = 1.0f;
    // The game runs slowed while an in-match interstitial is requested, until the next touch.
    static constexpr float kAdTimeScale = 0.3f;

    // The first instance created; it survives scene changes.
    static inline pw::Ref<AdsManager> instance;

    bool IS_TEST_MAP = false;
    std::string ad_resume_config = PrefKeys::AdResumeConfig;
    pw::Ref<MrecBanner> mrecBanner;
    // Shows the pre-ad overlay for the given seconds of game time and then runs the callback;
    // the canvas sets it. False when no overlay can be shown (its canvas is gone): without
    // one, the callback still runs after the same wait.
    std::function<bool(Callback, float)> showAdsSplash;

    // The rating threshold is a remote value, kept with the others in RemoteValues.
    int RateInLevel() const;
    void SetRateInLevel(int level);

    void Awake() override;
    void Update() override;

    // `callback` is accepted for the callers' sake and never invoked.
    void ShowInterstitial(Callback callback, bool isScaleTime);
    // `callback` runs only once the rewarded ad has closed with its reward earned.
    void ShowReward(const std::string& placement, Callback callback);
    bool IsRewardReady() const;
    void ShowBanner();
    void HideBanner();
    void ShowMrec();
    void HideMrec();
    void SetAdResume(bool isShowAdResume);

private:
    // What follows the overlay: the slow-down, the MREC or banner, then the interstitial.
    void ShowInterstitialAfterSplash(bool isScaleTime);
    void FinishInterstitial();
};
