/*
 * Waits for the ad setup to finish, gives the loads one more second, then makes a single request
 * chosen by the format string. ShowAd relies on the manager instance that the sequence has waited
 * for.
 */
#include "content/AdPreview.h"

#include "ads/AdsManager.h"
#include "ads/AdsStartup.h"
#include "ads/AppOpenAds.h"
#include "core/Require.h"
#include "core/Yielders.h"
#include "engine/Log.h"

void AdPreview::Start() { StartCoroutine(PreviewSequence()); }

pw::Sequence AdPreview::PreviewSequence() {
    co_await pw::WaitUntil(
        [] { return AdsStartup::instance && AdsStartup::instance->isAdsSetupDone && AdsManager::instance; });
    co_await Yielders::Get(1.0f);  // let the first loads land
    ShowAd();
}

void AdPreview::ShowAd() {
    AdsManager* ads = AdsManager::instance.Get();
    if (format == "interstitial") {
        ads->timeSinceLastAd = 1e6f;  // a preview is not held back by the pacing
        ads->ShowInterstitial(nullptr, false);
    }
    else if (format == "rewarded") ads->ShowReward("preview", [] { pw::Log::Info("[preview] reward earned"); });
    else if (format == "banner") ads->ShowBanner();
    else if (format == "mrec") ads->ShowMrec();
    else if (format == "app_open") {
        // App open ads have a component of their own, apart from the manager that serves the other
        // formats, so it is looked up here.
        if (AppOpenAds* aoa = Require<AppOpenAds>()) aoa->ShowAdIfAvailable();
    } else {
        pw::Log::Error("[preview] unknown ad format '" + format +
                       "'; use interstitial, rewarded, banner, mrec or app_open");
    }
}
