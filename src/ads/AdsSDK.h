#pragma once
// The advertising configuration and the launch sequence that brings analytics, remote settings
// and the direct network's ads up in order, recording the install and open days on the way.
#include "core/SingletonComponent.h"
#include "platform/core/Sequence.h"

class AdsSDK : public SingletonComponent<AdsSDK> {
public:
    // Longest wait for the remote values before the launch goes on with the defaults.
    static constexpr float kRemoteWaitSeconds = 2.0f;

    // Marketing build: no interstitial and no banner is ever shown (scene data only).
    bool isMkt = false;
    // Preference "NoAds" = 1: no interstitials, network banner, MREC or interstitial loads.
    bool isNoAds = false;
    int timeInstall = 0;   // seconds since 1970 (local clock) of the first start
    int timeLastOpen = 0;  // the previous start, as read at this start
    int dayLastOpen = 0;   // day number of the previous start
    int daysPlayed = 0;    // later days on which the game was started
    bool _isAdsSetupDone = false;
    bool _remoteWaitOver = false;  // the start-up's wait for remote values has run out

    // The remote-set values are kept in RemoteValues, where a late fetch still lands; these
    // read and set them there, with or without an instance.
    static float timeAdsCapping();
    static void SetTimeAdsCapping(float seconds);
    static float timeAdsCapping_banner();
    static bool isNoel();
    static bool isUseMrec();
    static bool isCheckInternet();

    // The flags of the registered instance, as the ad adapters read them; off while none is.
    static bool NoAdsActive() { return ins && ins->isNoAds; }
    static bool MarketingBuild() { return ins && ins->isMkt; }

    void Start() override;

    pw::Sequence ie_Setup();

private:
    void RecordOpenDays();
};
