/*
 * Checks the network adapter's interstitials and banners against a fake client that records
 * requests and lets a test fire the callbacks. An interstitial is requested, completed and shown
 * with a finish callback, and its close runs that callback and requests the next one. Failed loads
 * are retried after a delay that grows for interstitials and is fixed for banners. Shows reset
 * timers in the shared ads state, and paid events end up in analytics in whole currency units.
 */
#include "ads/AdsTestWorld.h"
#include "ads/NetworkAds.h"
#include "analytics/RemoteValues.h"

namespace pwtest {
namespace {

class NetworkAdsTest : public AdsTest {
protected:
    NetworkAds* admob = nullptr;
    void SetUp() override { admob = Make<NetworkAds>("Admob"); }
    FakeAdNetworkClient& n() { return fakes.network; }
};

TEST_F(NetworkAdsTest, InterstitialLoadFailuresBackOffUpToSixteenSeconds) {
    admob->RequestAndLoadInterstitialAd();
    auto loads = [this] { return n().loads[pw::AdFormat::Interstitial]; };
    // The delay doubles from 2 s and is capped at 16 s, which the repeated last value confirms.
    // The load that then succeeds resets the attempt count to 0.
    for (double expected : {2.0, 4.0, 8.0, 16.0, 16.0}) {
        n().FailLoad(pw::AdFormat::Interstitial);
        EXPECT_NEAR(SecondsUntilGrows(loads, 30), expected, 0.06);
    }
    EXPECT_TRUE(world.log.Contains("interstitial ad failed to load an ad with error : "));
    ASSERT_TRUE(n().CompleteLoad(pw::AdFormat::Interstitial));
    EXPECT_EQ(admob->interstitialRetryAttempt, 0);
    EXPECT_EQ(fakes.analytics.Count("ad_inter_loaded"), 1);
}

TEST_F(NetworkAdsTest, ClosedInterstitialRunsFinishAndLoadsTheNext) {
    admob->RequestAndLoadInterstitialAd();
    auto ad = n().CompleteLoad(pw::AdFormat::Interstitial);
    int finished = 0;
    admob->ShowInterstitialAd([&] { finished++; });
    EXPECT_EQ(ad->shows, 1);
    EXPECT_EQ(ads->timeSinceLastAd, 0);
    // 2500 millionths become 0.0025 in the reported event.
    ad->FirePaid(2500);
    const auto* paid = fakes.analytics.Last("ad_impression");
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(std::get<std::string>(paid->Find("ad_format")->value), "interstitial");
    EXPECT_DOUBLE_EQ(std::get<double>(paid->Find("value")->value), 0.0025);
    // The close does three things: it destroys the shown ad, requests the next and runs the finish
    // callback once.
    ad->FireClosed();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(ad->destroyed);
    EXPECT_EQ(n().pendingLoads(pw::AdFormat::Interstitial), 1);
    EXPECT_EQ(fakes.analytics.Count("af_inters_admob"), 1);
}

TEST_F(NetworkAdsTest, FailedToOpenLoadsAtOnceAndDoesNotRunFinish) {
    admob->RequestAndLoadInterstitialAd();
    auto ad = n().CompleteLoad(pw::AdFormat::Interstitial);
    int finished = 0;
    admob->ShowInterstitialAd([&] { finished++; });
    // An ad that fails to open is replaced at once, without the retry delay, but the finish
    // callback is not run.
    ad->FireFailedToOpen();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(n().pendingLoads(pw::AdFormat::Interstitial), 1);
    EXPECT_EQ(fakes.analytics.Count("ads_inter_display_fail_admob"), 1);
    EXPECT_EQ(ads->timeSinceLastAd, 0) << "the capping restarted when the show began";
}

TEST_F(NetworkAdsTest, ShowWithoutReadyAdReportsAndSkipsFinish) {
    int finished = 0;
    // No load was ever requested, so there is nothing to show. The adapter reports that and leaves
    // the finish callback alone; a caller can't count on it here.
    admob->ShowInterstitialAd([&] { finished++; });
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(fakes.analytics.Count("ads_inter_load_fail_admob"), 1);
    EXPECT_TRUE(world.log.Contains("Interstitial ad is not ready yet."));
}

TEST_F(NetworkAdsTest, BannerPaidValueIsReportedInCurrencyUnitsAndCountsAsShown) {
    admob->ShowBanner();
    ASSERT_EQ(n().banners.size(), 1u);
    auto& banner = *n().banners[0];
    // The loaded callback makes the banner visible and restarts the banner's own timer, which is
    // separate from the interstitial one.
    banner.events.onLoaded();
    EXPECT_TRUE(banner.visible());
    EXPECT_EQ(ads->timeSinceLastAdBanner, 0);
    // 1500 millionths of a dollar are reported as 0.0015.
    banner.events.onPaid(pw::AdValue{1500, "USD", 1});
    const auto* e = fakes.analytics.Last("ad_impression");
    ASSERT_NE(e, nullptr);
    EXPECT_DOUBLE_EQ(std::get<double>(e->Find("value")->value), 0.0015);
    EXPECT_EQ(std::get<std::string>(e->Find("ad_format")->value), "bannerView");
    EXPECT_EQ(std::get<std::string>(e->Find("ad_source")->value), "admob");
    EXPECT_EQ(fakes.analytics.Count("ad_banner_show"), 1);
}

TEST_F(NetworkAdsTest, CollapsibleExtraOnlyWithoutMrec) {
    admob->ShowBanner();
    EXPECT_EQ(n().banners.back()->requests.at(0).extras.at("collapsible"), "bottom");
    // The setting is read at each show, so the second banner is requested without the extra that
    // the first one carried.
    RemoteValues::Current().isUseMrec = true;
    admob->ShowBanner();
    EXPECT_TRUE(n().banners[0]->destroyed) << "each show replaces the banner";
    EXPECT_TRUE(n().banners.back()->requests.at(0).extras.empty());
}

TEST_F(NetworkAdsTest, NoAdsOrMarketingBuildCreatesNoBanner) {
    // The two switches are tested one at a time, so each has to prevent the banner without the
    // other.
    sdk->isNoAds = true;
    admob->ShowBanner();
    sdk->isNoAds = false;
    sdk->isMkt = true;
    admob->ShowBanner();
    EXPECT_TRUE(n().banners.empty());
}

TEST_F(NetworkAdsTest, BannerLoadFailureRetriesEveryFourSecondsWithoutBackOff) {
    admob->ShowBanner();
    auto created = [this] { return int(n().banners.size()); };
    for (int i = 0; i < 3; ++i) {
        // A retry creates a new banner view, so the failure goes to the newest one and the number
        // of views serves as the load count. The wait is 4 s all three times.
        n().banners.back()->events.onLoadFailed(pw::AdError{3, "No fill."});
        EXPECT_NEAR(SecondsUntilGrows(created, 10), 4.0, 0.06);
    }
}

}  // namespace
}  // namespace pwtest
