#include "content/AdPreview.h"

#include "ads/AOAManager.h"
#include "ads/AdsManager.h"
#include "ads/AdsSDK.h"
#include "core/Require.h"
#include "core/Yielders.h"
#include "platform/Log.h"

void AdPreview::Start() { StartCoroutine(ie_Preview()); }

pw::Sequence AdPreview::ie_Preview() {
    co_await pw::WaitUntil([] { return AdsSDK::ins && AdsSDK::ins->_isAdsSetupDone && AdsManager::ins; });
    co_await Yielders::Get(1.0f);  // let the first loads land
    ShowAd();
}

void AdPreview::ShowAd() {
    AdsManager* ads = AdsManager::ins.Get();
    if (format == "interstitial") {
        ads->_timeWatchAdsLastest = 1e6f;  // a preview is not held back by the pacing
        ads->ShowInterstitial(nullptr, false);
    }
    else if (format == "rewarded") ads->ShowReward("preview", [] { pw::Log::Info("[preview] reward earned"); });
    else if (format == "banner") ads->ShowBanner();
    else if (format == "mrec") ads->ShowMrec();
    else if (format == "app_open") {
        if (AOAManager* aoa = Require<AOAManager>()) aoa->ShowAdIfAvailable();
    } else {
        pw::Log::Error("[preview] unknown ad format '" + format +
                       "'; use interstitial, rewarded, banner, mrec or app_open");
    }
}
