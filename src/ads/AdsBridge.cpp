/*
 * Answers the ad adapters from the live AdsManager, AdsSDK and remote values. The managers are
 * looked up at each call, so they may appear or vanish while the bridge is set; without them the
 * answers equal the IAdsEvents defaults and the resets do nothing.
 */
#include "ads/AdsBridge.h"

#include "ads/AdsManager.h"
#include "ads/AdsSDK.h"
#include "analytics/RemoteValues.h"

namespace {
AdsManager* Manager() { return AdsManager::ins.Get(); }
AdsSDK* Sdk() { return AdsSDK::ins.Get(); }
}  // namespace

bool AdsBridge::isIOS() const { return Manager() && Manager()->isIOS; }
// Unlike the other flags this one is true without a manager.
bool AdsBridge::AOA_IsShow() const { return !Manager() || Manager()->AOA_IsShow; }

float AdsBridge::timeWatchAdsLastest() const {
    return Manager() ? Manager()->_timeWatchAdsLastest : IAdsEvents::timeWatchAdsLastest();
}

void AdsBridge::ResetTimeWatchAds() {
    if (AdsManager* m = Manager()) m->_timeWatchAdsLastest = 0;
}

void AdsBridge::ResetTimeWatchAdsBanner() {
    if (AdsManager* m = Manager()) m->_timeWatchAdsLastest_banner = 0;
}

bool AdsBridge::isNoAds() const { return Sdk() && Sdk()->isNoAds; }
bool AdsBridge::isMkt() const { return Sdk() && Sdk()->isMkt; }
bool AdsBridge::isUseMrec() const { return RemoteValues::Instance().isUseMrec; }
float AdsBridge::timeAdsCapping() const { return RemoteValues::Instance().timeAdsCapping; }

int AdsBridge::levelIndex() const {
    AdsManager* m = Manager();
    // The manager's levelIndex is a callback that may be unset, which also gives 0.
    return m && m->levelIndex ? m->levelIndex() : 0;
}
