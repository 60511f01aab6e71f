#pragma once
// The advertising configuration and the launch sequence that brings analytics, remote settings
// and the direct network's ads up in order, recording the install and open days on the way. The
// flags and remote-set values the adapters read live in its base, AdsConfig.
#include "ads/AdsConfig.h"
#include "core/SingletonComponent.h"
#include "engine/core/Sequence.h"

class AdsStartup : public SingletonComponent<AdsStartup, AdsConfig> {
public:
    // Longest wait for the remote values before the launch goes on with the defaults.
    static constexpr float kRemoteWaitSeconds = 2.0f;

    int timeInstall = 0;   // seconds since 1970 (local clock) of the first start
    int timeLastOpen = 0;  // the previous start, as read at this start
    int dayLastOpen = 0;   // day number of the previous start
    int daysPlayed = 0;    // later days on which the game was started
    bool isAdsSetupDone = false;
    bool remoteWaitOver_ = false;  // the start-up's wait for remote values has run out

    // Registers as the single instance and as the configuration the adapters read.
    void Awake() override;
    void Start() override;

    pw::Sequence SetupSequence();

private:
    void RecordOpenDays();
};
