/*
 * Runs the launch as one coroutine. It records the open days, waits for the ad and analytics
 * components, sets up analytics, allows the remote values a limited wait, then sets up app-open
 * ads and logs the opening. The open days come before the first wait, so the no-ads flag is read
 * from the store before any of the later steps.
 */
#include "ads/AdsStartup.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "ads/AdsCommon.h"
#include "ads/AppOpenAds.h"
#include "ads/MediationAds.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteValues.h"
#include "core/GameHelper.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "core/Timer.h"
#include "engine/Log.h"
#include "engine/store/PreferenceStore.h"

void AdsStartup::Awake() {
    SingletonComponent::Awake();
    // From here AdsConfig::NoAdsActive and MarketingBuild answer from this component instead of
    // giving false.
    registered = this;
}

void AdsStartup::Start() { StartCoroutine(SetupSequence()); }

namespace {

// A stored day count outside [min, max] was written by no play (a damaged or edited store):
// it reads as absent, with a warning.
int StoredDays(pw::PreferenceStore& store, const char* key, int absent, int min, int max) {
    const int value = store.GetInt(key, absent);
    if (value >= min && value <= max) return value;
    pw::Log::Warning(std::string("[ads] The stored ") + key + " (" + std::to_string(value) +
                     ") is impossible; it is treated as absent.");
    return absent;
}

}  // namespace

void AdsStartup::RecordOpenDays() {
    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    const int now = GameHelper::CurrentTimeInSecond();
    const int today = GameHelper::GetDayNow();
    if (!store) {
        pw::Log::Warning("[ads] no preference store is open; install and open days are not recorded this launch.");
        timeInstall = timeLastOpen = now;
        dayLastOpen = today;
        return;
    }
    isNoAds = store->GetInt(PrefKeys::NoAds, 0) == 1;
    // On a first start the missing keys read as the present moment, so this becomes the install
    // time; later starts read it back and store it unchanged.
    timeInstall = store->GetInt(PrefKeys::TimeInstall, now);
    timeLastOpen = store->GetInt(PrefKeys::TimeLastOpen, now);
    dayLastOpen = StoredDays(*store, PrefKeys::DayLastOpen, today, 0, INT_MAX);
    // The player cannot have more played days than the day number itself: with today at 500, a
    // stored 501 reads as 0. The max keeps the upper bound from falling below the lower one if the
    // day number is negative.
    daysPlayed = StoredDays(*store, PrefKeys::DaysPlayed, 0, 0, std::max(today, 0));
    // However many days passed, a later day counts once.
    if (today - dayLastOpen >= 1) daysPlayed += 1;
    store->SetInt(PrefKeys::NoAds, isNoAds ? 1 : 0);
    store->SetInt(PrefKeys::TimeInstall, timeInstall);
    // The store gets this start's time, while the field keeps the previous one.
    store->SetInt(PrefKeys::TimeLastOpen, now);
    store->SetInt(PrefKeys::DayLastOpen, today);
    store->SetInt(PrefKeys::DaysPlayed, daysPlayed);
}

pw::Sequence AdsStartup::SetupSequence() {
    isAdsSetupDone = false;
    RecordOpenDays();
    // Remote values land in RemoteValues, so the course configuration need not exist yet.
    co_await pw::WaitUntil([] {
        return AdsCommon::instance && AppOpenAds::instance && MediationAds::instance && AnalyticsManager::instance;
    });

    AnalyticsManager::instance->Setup();
    // Cleared before the timer starts, so that a second run of the sequence waits again.
    remoteWaitOver_ = false;
    Timer::Schedule(this, kRemoteWaitSeconds, [this] { remoteWaitOver_ = true; });
    co_await pw::WaitUntil([this] {
        // Looked up afresh at each check, since the component may go away during the wait; its
        // absence ends the wait too.
        AnalyticsManager* firebase = AnalyticsManager::instance.Get();
        return remoteWaitOver_ || !firebase || firebase->isRemoteDone;
    });

    if (AppOpenAds* aoa = Require<AppOpenAds>()) aoa->Setup();
    if (pw::PreferenceStore* store = pw::PreferenceStore::Current()) store->SetInt(PrefKeys::FirstGame, 1);
    // Also reached when the wait ran out, so true does not mean that remote values arrived.
    isAdsSetupDone = true;
    if (AnalyticsManager* firebase = AnalyticsManager::instance.Get()) firebase->LogEvent(AnalyticsEvents::OPEN_APP);
}
