// The ad facade: interstitial pacing behind the one-second overlay, the finish step that runs
// whether or not an ad follows, rewarded ads that pay only after closing, the banner/MREC
// choice and its close control, the no-ads and marketing flags, and the analytics gates.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "ads/AdsStartup.h"
#include "ads/MediationAds.h"
#include "ads/MrecBanner.h"
#include "ads/NetworkAds.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteValues.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiBuilder.h"
#include "match/MatchOutcome.h"
#include "screens/CanvasManager.h"
#include "screens/PanelAdsBlock.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

// Builds a working ad stack on fake services: the manager, its adapters, the canvas that serves
// the overlay and the MREC close control. Tests begin with mediation initialised and the remote
// settings done but no ad loaded, so a test loads just what it needs.
struct AdsFixture : pwtest::StoreFixture {
    AdsFixture() {
        pw::GameObject* go = world.Create("Ads");
        firebase = go->AddComponent<AnalyticsManager>();
        ads = go->AddComponent<AdsManager>();
        sdk = go->AddComponent<AdsStartup>();  // its start-up waits for an app-open manager that never comes
        max = go->AddComponent<MediationAds>();
        admob = go->AddComponent<NetworkAds>();
        // The canvas after the ad manager, as the loading scene builds them: it serves the overlay.
        pw::Canvas* ui = pw::UiBuilder::CreateCanvas("Canvas");
        canvas = ui->gameObject()->AddComponent<CanvasManager>();
        canvas->RegisterPanel(PanelKind::AdsSplash, canvas->objAdsSplash, PanelAdsBlock::Create(ui->transform()));
        ads->mrecBanner = close = MrecBanner::Create(ui->transform());
        // The step runs the components' Start before mediation answers and before the values below
        // are written, so start-up cannot overwrite them.
        world.Step();
        services.mediation.CompleteInitialization();
        firebase->isRemoteDone = true;
        // A marker for the finish step, which writes 0 here: 7 means it has not run yet. Creating
        // a manager also writes 0, so the marker has to come after the manager is made.
        store.SetInt("ads_show_resume", 7);
    }
    bool Overlay() const { return canvas->objAdsSplash->gameObject()->activeSelf(); }
    // Lets the interstitial timer pass any capping.
    void CappingElapsed() { ads->timeSinceLastAd = 1000; }
    size_t NetworkBanners() const { return services.network.banners.size(); }

    // Declared before world, so the services are built first and destroyed last; components can
    // reach them from their creation to their teardown.
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    CanvasManager* canvas = nullptr;
    AnalyticsManager* firebase = nullptr;
    AdsManager* ads = nullptr;
    AdsStartup* sdk = nullptr;
    MediationAds* max = nullptr;
    NetworkAds* admob = nullptr;
    MrecBanner* close = nullptr;
};

TEST_F(AdsFixture, StartsCappedAt60FpsWithoutVsyncAndRegistersOnce) {
    EXPECT_EQ(services.device.targetFrameRate(), 60);
    EXPECT_EQ(services.device.vSyncCount(), 0);
    EXPECT_EQ(AdsManager::instance.Get(), ads);
    EXPECT_EQ(store.GetInt("ad_resume_config", -1), 0);

    store.SetInt("ad_resume_config", 1);
    // The second manager finds 1 already stored and keeps it, so the 0 above is a default for a
    // missing key. It still clears the fixture's 7 from ads_show_resume.
    AdsManager* second = world.Create("Ads2")->AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::instance.Get(), ads);  // the first one keeps the registration
    EXPECT_EQ(store.GetInt("ad_resume_config"), 1);
    EXPECT_EQ(store.GetInt("ads_show_resume"), 0);
    // The banner timer begins at 100, already past the pacing, which is why a launch's first
    // banner request is not held back.
    EXPECT_EQ(second->timeSinceLastAdBanner, 100);

    ads->SetAdResume(false);
    EXPECT_EQ(store.GetInt("ad_resume_config"), 0);
}

TEST_F(AdsFixture, PacingTimerFollowsGameTime) {
    ads->timeSinceLastAd = 0;
    world.runtime().SetTimeScale(0.5f);
    // The timer counts scaled time: 2 seconds stepped at a scale of 0.5 add 2 x 0.5 = 1.0, so
    // slowed play also puts off the next ad.
    world.StepSeconds(2);
    EXPECT_NEAR(ads->timeSinceLastAd, 1.0f, 0.05f);
}

// Both times are counted from the last ad and sit on either side of the expected capping, for
// example 24.5 and 25.2 around 25.
struct CappingCase {
    const char* name;
    const char* remoteInterTime;  // null: no fetch
    double tooEarly, lateEnough;
};

class InterstitialCapping : public AdsFixture, public ::testing::WithParamInterface<CappingCase> {};

TEST_P(InterstitialCapping, NoOverlayBeforeTheCappingAndOverlayAfterIt) {
    const CappingCase& c = GetParam();
    if (c.remoteInterTime) {
        // The value has to be in the fake before Setup starts the fetch. In the row without one,
        // the 25-second default stands.
        services.analytics.remote["inter_time"] = c.remoteInterTime;
        firebase->Setup();
    }
    ads->timeSinceLastAd = 0;
    world.StepSeconds(c.tooEarly);
    ads->ShowInterstitial(nullptr, false);
    EXPECT_FALSE(Overlay());
    // Only the rest is stepped: 25.2 - 24.5 = 0.7 seconds more. A refused request must leave the
    // timer alone; if it restarted it, only 0.7 would be on the clock here and the overlay would
    // stay away.
    world.StepSeconds(c.lateEnough - c.tooEarly);
    ads->ShowInterstitial(nullptr, false);
    EXPECT_TRUE(Overlay());
}

// In the second row 39.5 seconds is past the default 25, so a refusal there proves that the remote
// 40 has replaced it.
INSTANTIATE_TEST_SUITE_P(Ads, InterstitialCapping,
                         ::testing::Values(CappingCase{"Default25", nullptr, 24.5, 25.2},
                                           CappingCase{"RemoteInterTime40", "40", 39.5, 40.2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdsFixture, SecondRequestTenSecondsAfterAnAdDoesNothing) {
    services.mediation.CompleteLoad(services.mediation.inter);
    CappingElapsed();
    ads->ShowInterstitial(nullptr, false);
    world.StepSeconds(1.05);
    ASSERT_EQ(services.mediation.inter.shows, 1);
    services.mediation.FireHidden(services.mediation.inter);
    world.StepSeconds(10);
    // The timer restarted with the ad and is far below 25 again. The missing overlay can only mean
    // the capping, since a request without a loaded ad would still show it.
    ads->ShowInterstitial(nullptr, false);
    EXPECT_FALSE(Overlay());
}

TEST_F(AdsFixture, MediationInterstitialFollowsTheOverlaySlowedDownWithTheBannerStep) {
    services.mediation.CompleteLoad(services.mediation.inter);
    CappingElapsed();
    ads->ShowInterstitial(nullptr, true);
    // At 0.9 seconds the overlay is still up and game time runs at full speed; 0.2 more makes 1.1
    // and the ad replaces it. Time slows only once the ad is up, so the overlay's second is not
    // stretched.
    world.StepSeconds(0.9);
    EXPECT_TRUE(Overlay());
    EXPECT_EQ(services.mediation.inter.shows, 0);
    EXPECT_FLOAT_EQ(world.runtime().timeScale(), 1.0f);

    world.StepSeconds(0.2);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(services.mediation.inter.shows, 1);
    EXPECT_FLOAT_EQ(world.runtime().timeScale(), AdsManager::kAdTimeScale);
    EXPECT_EQ(NetworkBanners(), 1u);              // no MREC loaded: the banner is requested
    EXPECT_LT(ads->timeSinceLastAd, 0.1f);        // restarted when the ad went up
    EXPECT_EQ(store.GetInt("ads_show_resume"), 7);

    services.mediation.FireHidden(services.mediation.inter);
    EXPECT_EQ(store.GetInt("ads_show_resume"), 0);  // the finish step, on close
}

struct NoAdCase {
    const char* name;
    std::function<void(AdsFixture&)> arrange;
    const char* event;  // the adapter's report, if any
};

class InterstitialWithoutAd : public AdsFixture, public ::testing::WithParamInterface<NoAdCase> {};

TEST_P(InterstitialWithoutAd, OverlayShowsForOneSecondAndTheFinishStepStillRuns) {
    services.mediation.CompleteLoad(services.mediation.inter);
    // Runs after the load, so an ad is ready and the arranged condition alone keeps it away; the
    // NothingLoaded row turns ready off again.
    GetParam().arrange(*this);
    CappingElapsed();
    ads->ShowInterstitial(nullptr, false);
    EXPECT_TRUE(Overlay());
    world.StepSeconds(0.95);
    EXPECT_TRUE(Overlay());
    world.StepSeconds(0.1);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(services.mediation.inter.shows, 0);
    // The timer restarts even though no ad was shown, so the bare overlay is paced by the capping
    // too. With no ad to wait for, the finish step runs as soon as the overlay ends.
    EXPECT_LT(ads->timeSinceLastAd, 0.1f);
    EXPECT_EQ(store.GetInt("ads_show_resume"), 0);
    if (GetParam().event) {
        EXPECT_EQ(services.analytics.Count(GetParam().event), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ads, InterstitialWithoutAd,
    ::testing::Values(NoAdCase{"NoAds", [](AdsFixture& f) { f.sdk->isNoAds = true; }, nullptr},
                      NoAdCase{"Marketing", [](AdsFixture& f) { f.sdk->isMkt = true; }, nullptr},
                      NoAdCase{"DevelopmentHost", [](AdsFixture& f) { f.services.device.developmentHost = true; }, nullptr},
                      NoAdCase{"NothingLoaded", [](AdsFixture& f) { f.services.mediation.inter.ready = false; },
                               "inter_lost"}),
    [](const auto& p) { return std::string(p.param.name); });

// The overlay is the canvas's; once the canvas is gone the request still waits its second and
// finishes, rather than waiting on a hook that no longer answers.
TEST_F(AdsFixture, InterstitialFinishesAfterTheCanvasIsGone) {
    // Checks that the canvas had set the hook. Without this the test could pass by never having an
    // overlay to lose.
    ASSERT_TRUE(ads->showAdsSplash);
    pw::Object::Destroy(canvas->gameObject());
    world.Step();
    CappingElapsed();
    ads->ShowInterstitial(nullptr, false);
    world.StepSeconds(0.9);
    EXPECT_EQ(store.GetInt("ads_show_resume"), 7);
    world.StepSeconds(0.2);
    EXPECT_EQ(store.GetInt("ads_show_resume"), 0);
    EXPECT_LT(ads->timeSinceLastAd, 0.2f);
}

// Before the match sets its level hook, the ad reports carry the stored level (the hook the
// loading scene sets).
TEST_F(AdsFixture, AdReportsFallBackToTheStoredLevel) {
    ads->levelIndex = MatchOutcome::LevelToPlay;
    store.SetInt("Level", 6);
    ads->ShowBanner();
    ASSERT_EQ(NetworkBanners(), 1u);
    services.network.banners.back()->events.onPaid(pw::AdValue{1500, "USD", 1});
    // The report gives the level one higher than the hook does: the stored 6 goes out as 7, as a
    // hook returning 4 gives 5 in the gate test.
    EXPECT_EQ(std::get<std::string>(services.analytics.Last("ad_banner_show")->Find("level")->value), "7");
}

// Mediation is initialised by the fixture but has no interstitial loaded, which is what sends the
// request to the network.
TEST_F(AdsFixture, NetworkInterstitialStandsInWhenMediationHasNone) {
    services.network.CompleteInitialization();
    admob->RequestAndLoadInterstitialAd();
    auto network = services.network.CompleteLoad(pw::AdFormat::Interstitial);
    ASSERT_TRUE(network);
    CappingElapsed();
    ads->ShowInterstitial(nullptr, false);
    world.StepSeconds(1.05);
    EXPECT_EQ(network->shows, 1);
    EXPECT_EQ(services.analytics.Count("inter_admob"), 1);
    network->FireClosed();
    EXPECT_EQ(store.GetInt("ads_show_resume"), 0);
}

TEST_F(AdsFixture, RewardPaysOnlyOnTheCloseThatFollowsTheRewardCallback) {
    int paid = 0;
    EXPECT_FALSE(ads->IsRewardReady());
    services.mediation.CompleteLoad(services.mediation.rewarded);
    ASSERT_TRUE(ads->IsRewardReady());

    ads->ShowReward("add-size", [&] { ++paid; });
    EXPECT_EQ(services.mediation.rewarded.shows, 1);
    // The reward callback only records that the reward is earned; the payment waits for the close,
    // so paid is still 0 here.
    services.mediation.FireReward();
    EXPECT_EQ(paid, 0);
    ads->timeSinceLastAd = 50;
    services.mediation.FireHidden(services.mediation.rewarded);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ads->timeSinceLastAd, 0);  // a closed rewarded ad restarts the interstitial capping
    const auto* event = services.analytics.Last("ads_reward_complete");
    ASSERT_TRUE(event);
    EXPECT_EQ(std::get<std::string>(event->Find("placement")->value), "add-size");

    // Closed before the reward: nothing is paid, and the capping restarts all the same.
    services.mediation.CompleteLoad(services.mediation.rewarded);
    // The reward earned on the first ad must not carry over: this ad closes without its own
    // callback, so paid stays at 1.
    ads->ShowReward("use-booster", [&] { ++paid; });
    ads->timeSinceLastAd = 50;
    services.mediation.FireHidden(services.mediation.rewarded);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ads->timeSinceLastAd, 0);
    EXPECT_EQ(services.analytics.Count("ads_reward_complete"), 1);
}

TEST_F(AdsFixture, RewardIsUnaffectedByNoAdsAndPaysAtOnceOnTheDevelopmentHost) {
    int paid = 0;
    sdk->isNoAds = true;
    services.mediation.CompleteLoad(services.mediation.rewarded);
    ads->ShowReward("unlock-skin-shop", [&] { ++paid; });
    EXPECT_EQ(services.mediation.rewarded.shows, 1);

    services.device.developmentHost = true;
    // No reward or close is fired for either call, so the one payment was made inside this call.
    ads->ShowReward("unlock-skin-shop", [&] { ++paid; });
    EXPECT_EQ(paid, 1);
}

struct MrecCase {
    const char* name;
    bool loaded, useMrec, noAds;
    bool mrecShown, closeShown, bannerRequested;
};

class MrecChoice : public AdsFixture, public ::testing::WithParamInterface<MrecCase> {};

TEST_P(MrecChoice, MrecOrBanner) {
    const MrecCase& c = GetParam();
    if (c.loaded) services.mediation.CompleteLoad(services.mediation.mrec);
    RemoteValues::Current().isUseMrec = c.useMrec;
    sdk->isNoAds = c.noAds;
    ads->ShowMrec();
    EXPECT_EQ(services.mediation.mrec.visible, c.mrecShown);
    EXPECT_EQ(close->gameObject()->activeSelf(), c.closeShown);
    EXPECT_EQ(NetworkBanners(), c.bannerRequested ? 1u : 0u);
}

// A banner is requested in the rows where the MREC is not loaded or is switched off by the remote
// values; with the MREC up, or with no-ads set, the count stays 0.
INSTANTIATE_TEST_SUITE_P(Ads, MrecChoice,
                         ::testing::Values(MrecCase{"NotLoaded", false, true, false, false, false, true},
                                           MrecCase{"MrecSwitchedOff", true, false, false, false, false, true},
                                           MrecCase{"Shown", true, true, false, true, true, false},
                                           // The close control still shows, but no MREC and no banner.
                                           MrecCase{"NoAds", true, true, true, false, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdsFixture, ClosingTheMrecBringsTheBannerBackAndHidesTheCloseControl) {
    services.mediation.CompleteLoad(services.mediation.mrec);
    RemoteValues::Current().isUseMrec = true;
    ads->ShowMrec();
    ASSERT_TRUE(close->gameObject()->activeSelf());
    // ShowMrec put the MREC up and so asked for no banner; the one request counted below comes
    // from this close.
    close->OnClose();
    EXPECT_FALSE(close->gameObject()->activeSelf());
    EXPECT_FALSE(services.mediation.mrec.visible);
    EXPECT_EQ(NetworkBanners(), 1u);
}

TEST_F(AdsFixture, BannerRequestsArePacedFromTheLastLoadedBanner) {
    ads->ShowBanner();  // the first request of a launch always passes
    ASSERT_EQ(NetworkBanners(), 1u);
    services.network.banners.back()->events.onLoaded();
    EXPECT_EQ(ads->timeSinceLastAdBanner, 0);
    world.StepSeconds(10);
    ads->ShowBanner();
    EXPECT_EQ(NetworkBanners(), 1u);
    // 10 + 15.5 = 25.5 seconds since the load. The request at 10 was dropped, the next one passes.
    world.StepSeconds(15.5);
    ads->ShowBanner();
    EXPECT_EQ(NetworkBanners(), 2u);
}

TEST_F(AdsFixture, MarketingBuildNeverShowsABanner) {
    sdk->isMkt = true;
    ads->ShowBanner();
    // No MREC is loaded, so ShowMrec would fall back to a banner; the flag has to stop that path
    // as well.
    ads->ShowMrec();
    EXPECT_EQ(NetworkBanners(), 0u);
}

struct GateCase {
    const char* name;
    bool developmentBuild, remoteDone;
    int impressions, bannerShows;
};

class BannerReportGates : public AdsFixture, public ::testing::WithParamInterface<GateCase> {};

// The paid impression goes out in release builds only; the banner-show event once the remote
// settings are done; both carry the match's level through the ad layer.
TEST_P(BannerReportGates, PaidBannerImpression) {
    const GateCase& c = GetParam();
    services.device.developmentBuild = c.developmentBuild;
    firebase->isRemoteDone = c.remoteDone;
    ads->levelIndex = [] { return 4; };
    ads->ShowBanner();
    // The banner is requested in each row: the two gates hold back reports about it, not the
    // banner itself.
    ASSERT_EQ(NetworkBanners(), 1u);
    services.network.banners.back()->events.onPaid(pw::AdValue{1500, "USD", 1});
    EXPECT_EQ(services.analytics.Count("ad_impression"), c.impressions);
    EXPECT_EQ(services.analytics.Count("ad_banner_show"), c.bannerShows);
    if (c.bannerShows) {
        EXPECT_EQ(std::get<std::string>(services.analytics.Last("ad_banner_show")->Find("level")->value), "5");
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, BannerReportGates,
                         ::testing::Values(GateCase{"Release", false, true, 1, 1},
                                           GateCase{"DevelopmentBuild", true, true, 0, 1},
                                           GateCase{"RemoteNotDone", false, false, 1, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

using AdsManagerAlone = pwtest::StoreFixture;

TEST_F(AdsManagerAlone, InterstitialWithoutCanvasOrAdaptersStillFinishesAfterOneSecond) {
    pwtest::FakeServices services;
    {
        // The inner scope destroys the world while the services and the store are still alive, so
        // the last check sees what the manager leaves behind.
        pwtest::TestWorld world;
        // With no canvas nothing serves the overlay, and with no adapters there is no ad, so the
        // manager has to time the second and finish by itself.
        AdsManager* ads = world.Create("Ads")->AddComponent<AdsManager>();
        store.SetInt("ads_show_resume", 3);
        ads->timeSinceLastAd = 100;
        ads->ShowInterstitial(nullptr, false);
        world.StepSeconds(0.9);
        EXPECT_EQ(store.GetInt("ads_show_resume"), 3);
        world.StepSeconds(0.2);
        EXPECT_EQ(store.GetInt("ads_show_resume"), 0);
        EXPECT_LT(ads->timeSinceLastAd, 0.2f);
        EXPECT_EQ(AdsManager::instance.Get(), ads);  // the adapters read this same timer
    }
    // Gone with its manager: the adapters see none (and use the defaults) instead of a dead instance.
    EXPECT_FALSE(AdsManager::instance);
}

}  // namespace
