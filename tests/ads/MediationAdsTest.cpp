/*
 * Checks the mediation adapter for interstitial, rewarded, MREC and banner ads against a fake
 * client whose callbacks are fired by hand. The fixture completes the client's initialisation,
 * which requests the first ads, so load counts in the tests start from one. A test then completes
 * or fails a load, asks for a show and fires the displayed, reward, hidden or revenue callback.
 * Results appear in the caller's finish, complete and fail callbacks, in the shared ads state such
 * as the capping timer, and in the analytics events. An interstitial request goes through the
 * development host and capping checks, then mediation, then the network adapter, and is reported
 * lost if neither has an ad.
 */
#include "ads/AdsTestWorld.h"
#include "ads/MediationAds.h"
#include "ads/NetworkAds.h"

namespace pwtest {
namespace {

class MediationAdsTest : public AdsTest {
protected:
    MediationAds* max = nullptr;
    void SetUp() override {
        max = Make<MediationAds>("Max");
        fakes.mediation.CompleteInitialization();
    }
    FakeMediationClient& m() { return fakes.mediation; }
};

TEST_F(MediationAdsTest, InitialisationLoadsInterstitialRewardedAndMrecButNoBanner) {
    EXPECT_EQ(m().inter.loads, 1);
    EXPECT_EQ(m().rewarded.loads, 1);
    EXPECT_EQ(m().mrec.loads, 1);
    EXPECT_TRUE(m().mrec.created);
    // The banner is left out at start-up; it is created later, on request or after the MREC is
    // hidden.
    EXPECT_FALSE(m().banner.created);
    EXPECT_EQ(m().initializeCalls, 1);
}

TEST_F(MediationAdsTest, InterstitialLoadFailuresBackOffTwoFourEightEightThenResetAfterALoad) {
    auto loads = [this] { return m().inter.loads; };
    // The delay doubles from 2 s and is capped at 8 s, so the fourth failure waits no longer than
    // the third. Each wait ends with a new load, which the next pass fails in turn.
    for (double expected : {2.0, 4.0, 8.0, 8.0}) {
        m().FailLoad(m().inter);
        EXPECT_NEAR(SecondsUntilGrows(loads, 20), expected, 0.06);
    }
    EXPECT_TRUE(world.log.Contains("Interstitial failed to load with error code: "));
    EXPECT_EQ(fakes.analytics.Count("inter_max_load_failed"), 4);
    // A successful load sets the attempt count back to 0, so the next failure waits 2 s again
    // rather than 8 s.
    m().CompleteLoad(m().inter);
    EXPECT_EQ(max->interstitialRetryAttempt, 0);
    m().FailLoad(m().inter);
    EXPECT_NEAR(SecondsUntilGrows(loads, 20), 2.0, 0.06);
}

TEST_F(MediationAdsTest, RewardedLoadFailuresBackOffUpTo256Seconds) {
    auto loads = [this] { return m().rewarded.loads; };
    // Powers of two up to 2^8 = 256, then flat. The 300 s limit leaves room for the longest wait,
    // and the coarser 0.1 s step is why the tolerance grows to 0.11.
    const double expected[] = {2, 4, 8, 16, 32, 64, 128, 256, 256, 256};
    for (double e : expected) {
        m().FailLoad(m().rewarded);
        EXPECT_NEAR(SecondsUntilGrows(loads, 300, 0.1), e, 0.11);
    }
    m().CompleteLoad(m().rewarded);
    EXPECT_EQ(max->rewardedRetryAttempt, 0);
}

TEST_F(MediationAdsTest, NoInterstitialLoadWhileUnreachableButRewardedStillLoads) {
    fakes.device.reachability = pw::NetworkReachability::NotReachable;
    // Only the interstitial path checks reachability: its count stays at the 1 from initialisation
    // while the rewarded count goes from 1 to 2.
    max->LoadInterstitial();
    max->LoadRewardedAd();
    EXPECT_EQ(m().inter.loads, 1);
    EXPECT_EQ(m().rewarded.loads, 2);
}

// Whether the reward callback fires before the close, and how many completes, fails and reward
// events must follow.
struct RewardCase {
    bool rewardCallback;
    int completes, fails, rewardEvents;
};

class MaxRewardTest : public MediationAdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(MaxRewardTest, RewardIsGrantedOnlyOnTheCloseThatFollowsTheRewardCallback) {
    const RewardCase c = GetParam();
    int completes = 0, fails = 0;
    m().CompleteLoad(m().rewarded);
    ASSERT_TRUE(max->ShowRewardedAd("add-size", [&] { completes++; }, [&] { fails++; }));
    EXPECT_TRUE(max->showingVideoAds);
    m().FireDisplayed(m().rewarded);
    // The reward callback only marks the reward as earned. The hidden event settles the request,
    // choosing complete if the mark is there and fail if it is not.
    if (c.rewardCallback) m().FireReward();
    EXPECT_EQ(completes, 0) << "nothing is granted while the ad is still open";
    m().FireHidden(m().rewarded);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(fails, c.fails);
    EXPECT_EQ(fakes.analytics.Count("ads_reward_complete"), c.rewardEvents);
    EXPECT_EQ(ads->timeSinceLastAd, 0) << "either way the interstitial capping restarts";
    EXPECT_EQ(m().rewarded.loads, 2) << "a closed rewarded ad loads the next";
    if (c.rewardEvents) {
        const auto* e = fakes.analytics.Last("ads_reward_complete");
        EXPECT_EQ(std::get<std::string>(e->Find("placement")->value), "add-size");
        EXPECT_EQ(std::get<std::string>(e->Find("level")->value), "0");
    }
    // The callbacks were cleared: a second close grants nothing more.
    m().FireHidden(m().rewarded);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(fails, c.fails);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaxRewardTest,
                         ::testing::Values(RewardCase{true, 1, 0, 1}, RewardCase{false, 0, 1, 0}));

TEST_F(MediationAdsTest, RewardedNotReadyFailsAtOnceAndLoadsAgain) {
    int fails = 0;
    // Initialisation has requested a rewarded ad but nothing has completed it. The fail callback
    // runs before the call returns false, and a second load is requested.
    EXPECT_FALSE(max->ShowRewardedAd("use-booster", [] {}, [&] { fails++; }));
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(m().rewarded.loads, 2);
    EXPECT_TRUE(world.log.Contains("Lỗi chưa load đc Video Ads"));
}

TEST_F(MediationAdsTest, ShowFailureRaisedByTheLibraryIsLoggedAndFailsTheRequest) {
    int fails = 0;
    m().CompleteLoad(m().rewarded);
    // Switched on after the load, so the ad counts as ready and the exception comes from the show
    // call itself.
    m().throwOnShow = true;
    EXPECT_FALSE(max->ShowRewardedAd("add-size", [] {}, [&] { fails++; }));
    EXPECT_EQ(fails, 1);
    EXPECT_TRUE(world.log.Contains("Lỗi VideoAds: "));
    int finished = 0;
    m().CompleteLoad(m().inter);
    // An interstitial that can't be shown still runs the finish callback, since the game waits for
    // it to continue.
    max->ShowInterstitial("", [&] { finished++; });
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(world.log.Contains("Lỗi Inter: "));
}

TEST_F(MediationAdsTest, ReadyMediationInterstitialIsShownAndReported) {
    int finished = 0;
    m().CompleteLoad(m().inter);
    max->ShowInterstitial("", [&] { finished++; });
    EXPECT_EQ(m().inter.shows, 1);
    EXPECT_TRUE(max->showingVideoAds);
    // The capping restarts when the show begins, not when the ad is closed.
    EXPECT_EQ(ads->timeSinceLastAd, 0);
    EXPECT_EQ(fakes.analytics.Count("inter_attemp"), 1);
    EXPECT_EQ(fakes.analytics.Count("inter_max"), 1);
    const auto* show = fakes.analytics.Last("ad_inter_show");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(std::get<std::string>(show->Find("level")->value), "3");
    // The finish callback is held back until the hidden event, so the game doesn't go on beneath
    // the ad.
    EXPECT_EQ(finished, 0);
    m().FireHidden(m().inter);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(fakes.analytics.Count("inter_max_dismis"), 1);
}

TEST_F(MediationAdsTest, InterstitialInsideCappingOnlyFinishes) {
    // An ad is loaded and only 10 s have passed since the last one, so capping alone prevents the
    // show. The check comes before the attempt is reported, which is why no event is counted.
    ads->timeSinceLastAd = 10;
    int finished = 0;
    m().CompleteLoad(m().inter);
    max->ShowInterstitial("", [&] { finished++; });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(m().inter.shows, 0);
    EXPECT_EQ(fakes.analytics.Count("inter_attemp"), 0);
}

TEST_F(MediationAdsTest, FallsBackToTheNetworkInterstitialWithoutANewMediationLoad) {
    NetworkAds* admob = Make<NetworkAds>("Admob");
    // The network adapter gets a ready ad while the mediation interstitial is still loading, which
    // forces the fallback.
    admob->RequestAndLoadInterstitialAd();
    auto networkAd = fakes.network.CompleteLoad(pw::AdFormat::Interstitial);
    ASSERT_TRUE(networkAd);
    int finished = 0;
    max->ShowInterstitial("", [&] { finished++; });
    EXPECT_EQ(networkAd->shows, 1);
    EXPECT_EQ(m().inter.loads, 1) << "the network ad was ready, so no new mediation load";
    EXPECT_EQ(fakes.analytics.Count("inter_admob"), 1);
    EXPECT_EQ(fakes.analytics.Count("ad_inter_show"), 1);
    // The flag is for ads shown by mediation; an interstitial handed to the network adapter leaves
    // it clear.
    EXPECT_FALSE(max->showingVideoAds);
    networkAd->FireClosed();
    EXPECT_EQ(finished, 1);
}

TEST_F(MediationAdsTest, NothingReadyLoadsAgainFinishesAndReportsLost) {
    int finished = 0;
    max->ShowInterstitial("", [&] { finished++; });
    // The new load takes the count from 1 to 2. The finish callback doesn't wait for it.
    EXPECT_EQ(m().inter.loads, 2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(fakes.analytics.Count("inter_lost"), 1);
}

TEST_F(MediationAdsTest, DevelopmentHostShortCircuitsShowCalls) {
    fakes.device.developmentHost = true;
    int granted = 0, finished = 0;
    // On a development host the reward is granted and true returned without an ad, so callers
    // follow their normal success path.
    EXPECT_TRUE(max->ShowRewardedAd("add-size", [&] { granted++; }, [] {}));
    EXPECT_EQ(granted, 1);
    max->ShowInterstitial("", [&] { finished++; });
    EXPECT_EQ(finished, 1);
    max->ShowMrec();
    max->ShowBanner();
    EXPECT_EQ(m().rewarded.shows + m().inter.shows, 0);
    EXPECT_FALSE(m().mrec.visible);
    EXPECT_EQ(fakes.analytics.Count("inter_attemp"), 0);
}

TEST_F(MediationAdsTest, MediationRevenueIsReportedWithoutGate) {
    // Revenue is sent even before the remote settings are done, unlike the events that wait for
    // them. The amount is already in currency units and is passed on undivided.
    firebase->isRemoteDone = false;
    m().FireRevenue(m().inter, 0.0123, "NetA");
    const auto* e = fakes.analytics.Last("ad_impression");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::get<std::string>(e->Find("ad_source")->value), "NetA");
    EXPECT_DOUBLE_EQ(std::get<double>(e->Find("value")->value), 0.0123);
}

TEST_F(MediationAdsTest, MrecRevenueIsReportedAsNetworkImpressionWithFormatMrec) {
    m().CompleteLoad(m().mrec);
    EXPECT_TRUE(max->isMrecLoaded);
    m().FireRevenue(m().mrec, 0.004);
    const auto* e = fakes.analytics.Last("ad_impression");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::get<std::string>(e->Find("ad_format")->value), "mrec");
    EXPECT_EQ(std::get<std::string>(e->Find("country_code")->value), "US");
    // A failed load clears the loaded flag even if an earlier MREC had arrived.
    m().FailLoad(m().mrec);
    EXPECT_FALSE(max->isMrecLoaded);
}

TEST_F(MediationAdsTest, HideMrecHidesAndAskForTheBannerASecondLater) {
    max->ShowMrec();
    EXPECT_TRUE(m().mrec.visible);
    max->HideMrec();
    EXPECT_FALSE(m().mrec.visible);
    // 0.9 s and then 0.2 s bracket the one-second delay: no banner load at 0.9, exactly one by
    // 1.1.
    world.StepSeconds(0.9);
    EXPECT_EQ(m().banner.loads, 0);
    world.StepSeconds(0.2);
    EXPECT_EQ(m().banner.loads, 1);
    EXPECT_TRUE(m().banner.visible);
    EXPECT_TRUE(world.log.Contains("Call Show banner"));
}

TEST_F(MediationAdsTest, BannerLoadFailureRecreatesItWithoutDoublingItsCallbacks) {
    max->InitializeBannerAds();
    EXPECT_EQ(m().banner.extras["adaptive_banner"], "true");
    m().FailLoad(m().banner);
    EXPECT_EQ(fakes.analytics.Count("load_banner_max"), 1);
    // A failure creates the banner again at once, with no delay: loads go 1, 2, 3. If each
    // creation subscribed anew, the second failure would be handled twice and the event count
    // would reach 3 instead of 2.
    EXPECT_EQ(m().banner.loads, 2);
    m().FailLoad(m().banner);
    EXPECT_EQ(fakes.analytics.Count("load_banner_max"), 2) << "one handler per failure, not one per subscription";
    EXPECT_EQ(m().banner.loads, 3);
}

TEST_F(MediationAdsTest, IosUnitsAreUsedWhenTheOrchestrationSaysIos) {
    // Changed after initialisation: the unit is chosen at each load, so the next request already
    // uses the iOS one.
    max->interstitialAdUnitId = "android-inter";
    max->interstitialAdUnitIdIos = "ios-inter";
    ads->isIOS = true;
    max->LoadInterstitial();
    EXPECT_EQ(m().inter.lastUnit, "ios-inter");
}

}  // namespace
}  // namespace pwtest
