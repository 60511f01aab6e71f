/*
 * Puts the app-open ad adapter through its life with fake services: loads that succeed or fail on
 * request, a device clock moved by hand, and pauses and resumes of the game. The fixture creates
 * the network, mediation and app-open adapters and then completes the network's initialisation,
 * which requests the first ad. From there a test delivers that ad, shows it directly or by a
 * return to the game, and fires the ad's own events. The outcome is read from the ad's show count,
 * the adapters' flags, the log and the analytics events. Time away moves the device clock, while
 * retries and delayed clears run only as the world is stepped.
 */
#include "ads/AdsTestWorld.h"
#include "ads/AppOpenAds.h"
#include "ads/MediationAds.h"
#include "ads/NetworkAds.h"

namespace pwtest {
namespace {

class AppOpenAdsTest : public AdsTest {
protected:
    AppOpenAds* aoa = nullptr;
    NetworkAds* admob = nullptr;
    MediationAds* max = nullptr;
    std::shared_ptr<FakeFullScreenAd> ad;

    // Initialisation completes only after the three adapters exist and Setup has run, so a load is
    // already pending when a test body starts.
    void SetUp() override {
        admob = Make<NetworkAds>("Admob");
        max = Make<MediationAds>("Max");
        aoa = Make<AppOpenAds>("AOA");
        aoa->Setup();
        fakes.network.CompleteInitialization();
    }
    // Answers the pending app-open load with success and keeps the ad, so a test can fire its
    // events. After a close, `ad` still points at the old ad, not at the one being loaded next.
    void Load() { ad = fakes.network.CompleteLoad(pw::AdFormat::AppOpen); }
    // Makes one trip to the background. The clock moves between pause and resume, because the
    // resume decides from the time spent away.
    void LeaveFor(int seconds) {
        world.runtime().Pause(true);
        fakes.device.Advance(seconds);
        world.runtime().Pause(false);
    }
};

TEST_F(AppOpenAdsTest, InitialisationLoadsAnAppOpenAdAndTheNetworkInterstitial) {
    EXPECT_TRUE(fakes.network.pauseWhileAdShows);
    EXPECT_EQ(fakes.network.pendingLoads(pw::AdFormat::AppOpen), 1);
    EXPECT_EQ(fakes.network.pendingLoads(pw::AdFormat::Interstitial), 1);
    EXPECT_FALSE(aoa->IsAdAvailable());
    Load();
    EXPECT_TRUE(aoa->IsAdAvailable());
    EXPECT_EQ(ad->eventSets, 1);
}

TEST_F(AppOpenAdsTest, LoadFailuresBackOffAndAreLoggedOnceWhileTheyRepeat) {
    auto loads = [this] { return fakes.network.loads[pw::AdFormat::AppOpen]; };
    // The wait starts at 3 s, doubles with each failure in a row and stops growing at 96 s; the
    // repeated 96 proves the cap. The limit of 120 s must stay above that longest wait.
    for (double wait : {3.0, 6.0, 12.0, 24.0, 48.0, 96.0, 96.0}) {
        fakes.network.FailLoad(pw::AdFormat::AppOpen);
        EXPECT_NEAR(SecondsUntilGrows(loads, 120), wait, 0.06);
    }
    // Seven failures with the same message leave a single line in the log.
    EXPECT_EQ(world.log.Count("app open ad failed to load an ad with error : No fill."), 1);
}

TEST_F(AppOpenAdsTest, ALoadedAdEndsTheBackOff) {
    auto loads = [this] { return fakes.network.loads[pw::AdFormat::AppOpen]; };
    for (int i = 0; i < 3; ++i) {
        fakes.network.FailLoad(pw::AdFormat::AppOpen);
        SecondsUntilGrows(loads, 120);
    }
    Load();
    EXPECT_EQ(aoa->loadRetryAttempt, 0);
    ad->FireClosed();  // a closed ad loads the next one
    fakes.network.FailLoad(pw::AdFormat::AppOpen);
    EXPECT_NEAR(SecondsUntilGrows(loads, 120), 3.0, 0.06);
    // The first three failures share one line. The successful load ends that run, so the same
    // message after it is logged a second time.
    EXPECT_EQ(world.log.Count("app open ad failed to load an ad with error : No fill."), 2);
}

// One return to the game; `shown` is the expectation for the first return only.
struct ResumeCase {
    const char* name;
    int awaySeconds;
    bool fromMediationAd;
    bool aoaIsShow;
    bool shown;
};

class AOAResumeTest : public AppOpenAdsTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(AOAResumeTest, ResumeRule) {
    const ResumeCase c = GetParam();
    Load();
    ads->appOpenMayShow = c.aoaIsShow;
    max->showingVideoAds = c.fromMediationAd;
    LeaveFor(c.awaySeconds);
    EXPECT_EQ(ad->shows, c.shown ? 1 : 0);
    EXPECT_EQ(fakes.analytics.Count("af_AOA"), c.shown ? 1 : 0);
    // Only the rewarded-ad case gets here. Its first return shows nothing but uses up the flag, so
    // a second 30 s absence takes the show count from 0 to 1.
    if (c.fromMediationAd && c.awaySeconds >= 2) {
        EXPECT_FALSE(max->showingVideoAds);
        EXPECT_FALSE(aoa->isShowingAd);
        LeaveFor(30);
        EXPECT_EQ(ad->shows, 1) << "the flags were cleared, so the next return shows the ad";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AOAResumeTest,
                         ::testing::Values(ResumeCase{"OneSecondAway", 1, false, true, false},
                                           ResumeCase{"ThirtySecondsAway", 30, false, true, true},
                                           ResumeCase{"BackFromOwnRewardedAd", 30, true, true, false},
                                           ResumeCase{"AppOpenSwitchedOff", 30, false, false, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(AppOpenAdsTest, ClosedAdLoadsTheNextAndSuppressesTheResumeThatFollows) {
    Load();
    aoa->ShowAdIfAvailable();
    EXPECT_TRUE(aoa->isShowingAd);
    ad->FireOpened();
    ad->FireClosed();
    EXPECT_TRUE(ad->destroyed);
    EXPECT_EQ(fakes.network.pendingLoads(pw::AdFormat::AppOpen), 1);
    // Five seconds away would normally be long enough to show an ad. The flag left by the close
    // blocks it, and the same return clears the flag, so just one resume is suppressed.
    LeaveFor(5);
    EXPECT_EQ(fakes.analytics.Count("af_AOA"), 1) << "no second app-open ad on the resume after its own close";
    EXPECT_FALSE(aoa->isShowingAd);
}

TEST_F(AppOpenAdsTest, FlagClearsThreeSecondsAfterClose) {
    Load();
    aoa->ShowAdIfAvailable();
    ad->FireClosed();
    // 2.9 s and then 0.2 s more bracket the three-second delay: still set at 2.9, cleared by 3.1.
    world.StepSeconds(2.9);
    EXPECT_TRUE(aoa->isShowingAd);
    world.StepSeconds(0.2);
    EXPECT_FALSE(aoa->isShowingAd);
}

TEST_F(AppOpenAdsTest, OnePaidEventSendsExactlyOneImpression) {
    Load();
    aoa->ShowAdIfAvailable();
    // Paid values arrive in millionths of the currency unit: 2000 / 1,000,000 = 0.002. The
    // comparison has a tolerance because the division is inexact.
    ad->FirePaid(2000);
    ASSERT_EQ(fakes.analytics.Count("ad_impression"), 1);
    const auto* e = fakes.analytics.Last("ad_impression");
    EXPECT_NEAR(std::get<double>(e->Find("value")->value), 0.002, 1e-9);
    EXPECT_EQ(std::get<std::string>(e->Find("ad_unit_name")->value), ad->sourceId);
    EXPECT_EQ(std::get<std::string>(e->Find("ad_format")->value), "Open Ads");
}

TEST_F(AppOpenAdsTest, DevelopmentHostNeverShows) {
    Load();
    // Set after the load, so an ad is ready and the host check alone stops the show.
    fakes.device.developmentHost = true;
    aoa->ShowAdIfAvailable();
    EXPECT_EQ(ad->shows, 0);
}

TEST_F(AppOpenAdsTest, FailedToOpenClearsTheFlagAndLoadsAgain) {
    Load();
    aoa->ShowAdIfAvailable();
    ad->FireFailedToOpen();
    EXPECT_FALSE(aoa->isShowingAd);
    EXPECT_EQ(fakes.network.pendingLoads(pw::AdFormat::AppOpen), 1);
}

TEST_F(AppOpenAdsTest, NoAdsBoughtMeansNoAppOpenAdAtLaunchOrOnReturn) {
    Load();
    // The purchase lands when an ad is already loaded, so both ways to show it, the direct call
    // and the return, have to check for it.
    sdk->isNoAds = true;
    aoa->ShowAdIfAvailable();
    LeaveFor(30);
    EXPECT_EQ(ad->shows, 0);
    EXPECT_EQ(fakes.analytics.Count("af_AOA"), 0);
}

TEST_F(AppOpenAdsTest, NoAppOpenAdRightAfterAnInterstitialMinimisedWhileItShowed) {
    Load();
    fakes.mediation.CompleteInitialization();
    fakes.mediation.CompleteLoad(fakes.mediation.inter);
    max->ShowInterstitial("", nullptr);
    // The game is paused twice but resumed twice as well: once on the return from the background
    // with the interstitial still up, and once when the interstitial goes away. Neither resume may
    // show an app-open ad, so the first must not use up the protection the second needs.
    world.runtime().Pause(true);  // the interstitial covers the game
    LeaveFor(30);                 // minimised while it shows, then back
    fakes.device.Advance(5);
    world.runtime().Pause(false);  // the interstitial is closed: the game comes to the front
    // The hidden event comes after the resume, so the resume can't rely on it to know that an
    // interstitial was just showing.
    fakes.mediation.FireHidden(fakes.mediation.inter);
    EXPECT_EQ(ad->shows, 0) << "no app-open ad straight after the interstitial";

    // Only stepped time counts towards the capping. After 10 s a return is still refused despite
    // its 30 s away; another 16 s makes 26 s since the close, and the next return shows the ad.
    world.StepSeconds(10);
    LeaveFor(30);
    EXPECT_EQ(ad->shows, 0) << "nor within the capping of its close";
    world.StepSeconds(16);
    LeaveFor(30);
    EXPECT_EQ(ad->shows, 1) << "a capping after the close, a return shows one again";
}

}  // namespace
}  // namespace pwtest
