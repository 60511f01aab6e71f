// Failures raised by the ad clients stay inside the adapters: loads, readiness queries and
// shows that throw are logged, and the ad flow keeps going (no stuck flags, no lost retries).
#include <stdexcept>

#include "ads/AdsTestWorld.h"
#include "ads/AppOpenAds.h"
#include "ads/MediationAds.h"
#include "ads/NetworkAds.h"

namespace pwtest {
namespace {

// Throws from the loads, the rewarded readiness query, the MREC creation and the banner hide; the
// rest of the fake works as usual, including the stored initialisation callback.
struct RefusingMediation : FakeMediationClient {
    void LoadInterstitial(const std::string&) override { throw std::runtime_error("load refused"); }
    void LoadRewardedAd(const std::string&) override { throw std::runtime_error("load refused"); }
    bool IsRewardedAdReady(const std::string&) const override { throw std::runtime_error("query refused"); }
    void CreateMRec(const std::string&, pw::AdPosition) override { throw std::runtime_error("mrec refused"); }
    void HideBanner(const std::string&) override { throw std::runtime_error("hide refused"); }
};

// Counts as a ready ad until it is shown.
struct RefusingAd : FakeFullScreenAd {
    using FakeFullScreenAd::FakeFullScreenAd;
    void Show() override { throw std::runtime_error("show refused"); }
};

// Behaves like the plain fake until a flag is set, so a test can let one step succeed and have the
// next refused.
struct RefusingNetwork : FakeAdNetworkClient {
    bool refuseBanner = false;
    bool refuseLoads = false;
    std::shared_ptr<pw::NetworkBannerView> CreateBannerView(const std::string& unit, pw::AdSize size,
                                                            pw::AdPosition position) override {
        if (refuseBanner) throw std::runtime_error("banner refused");
        return FakeAdNetworkClient::CreateBannerView(unit, size, position);
    }
    void LoadAppOpenAd(const std::string& unit, const pw::AdRequest& request, LoadCompletion done) override {
        if (refuseLoads) throw std::runtime_error("load refused");
        FakeAdNetworkClient::LoadAppOpenAd(unit, request, std::move(done));
    }
};

class ServiceFailureTest : public AdsTest {};

TEST_F(ServiceFailureTest, MediationCallsThatThrowAreCaughtInTheAdapter) {
    RefusingMediation refusing;
    // Must be in place before the adapter is created, because the adapter registers its
    // initialisation callback with the client it finds then.
    pw::Services::SetMediation(&refusing);
    MediationAds* max = Make<MediationAds>("Max");
    ASSERT_TRUE(refusing.onInit);
    EXPECT_NO_THROW(refusing.onInit(refusing.config));  // loads and the MREC throw inside
    EXPECT_FALSE(max->isRewardedAvailable());
    EXPECT_NO_THROW(max->HideBanner());
    EXPECT_TRUE(world.log.Contains("Loading a mediation interstitial failed (load refused)"));
    EXPECT_TRUE(world.log.Contains("Creating the MREC failed (mrec refused)"));

    // A rewarded request answered by a throwing readiness query fails cleanly.
    int fails = 0;
    EXPECT_FALSE(max->ShowRewardedAd("add-size", nullptr, [&] { fails++; }));
    EXPECT_EQ(fails, 1);
    // `refusing` is a local and dies with this test body, before the fixture is torn down. Putting
    // the fixture's client back keeps a dangling pointer out of the services.
    pw::Services::SetMediation(&fakes.mediation);
}

TEST_F(ServiceFailureTest, ARefusedAppOpenShowClearsTheFlagAndLoadsTheNextAd) {
    Make<NetworkAds>("Admob");
    Make<MediationAds>("Max");
    AppOpenAds* aoa = Make<AppOpenAds>("AOA");
    // Placed straight into the adapter, since the fake network would only hand out ads that can be
    // shown.
    aoa->ad = std::make_shared<RefusingAd>(pw::AdFormat::AppOpen, "unit");
    // Creating the adapters may already have requested loads, so the check is for one more than
    // this number.
    const int loadsBefore = fakes.network.loads[pw::AdFormat::AppOpen];
    EXPECT_NO_THROW(aoa->ShowAdIfAvailable());
    EXPECT_FALSE(aoa->isShowingAd);
    EXPECT_EQ(fakes.network.loads[pw::AdFormat::AppOpen], loadsBefore + 1);
    // The event stands for an ad that was shown, so a refused show must not send it.
    EXPECT_EQ(fakes.analytics.Count("af_AOA"), 0);
    EXPECT_TRUE(world.log.Contains("Showing the app-open ad failed (show refused)"));
}

TEST_F(ServiceFailureTest, ThrowingNetworkLoadsNeverLeaveTheAdapters) {
    RefusingNetwork refusing;
    pw::Services::SetAdNetwork(&refusing);
    NetworkAds* admob = Make<NetworkAds>("Admob");
    AppOpenAds* aoa = Make<AppOpenAds>("AOA");
    // Set after the adapters exist, so the explicit load below is the call that throws.
    refusing.refuseLoads = true;
    EXPECT_NO_THROW(aoa->LoadAd());
    EXPECT_FALSE(aoa->IsAdAvailable());

    // The banner's timed retry calls LoadBannerAd directly, outside ShowBanner's guard.
    admob->ShowBanner();
    ASSERT_EQ(refusing.banners.size(), 1u);
    // The first banner was created normally. Only the retry, 4 s after the failure, runs into the
    // refusal, and 4.2 s is just past it.
    refusing.refuseBanner = true;
    refusing.banners[0]->events.onLoadFailed(pw::AdError{3, "no fill"});
    world.StepSeconds(4.2);
    EXPECT_TRUE(world.log.Contains("Loading a network banner failed (banner refused)"));
    // That line would mean the exception had got as far as the code that runs timed sequences; the
    // adapter has to catch it earlier.
    EXPECT_FALSE(world.log.Contains("a timed sequence failed"));
    EXPECT_NO_THROW(admob->HideBanner());
    // Restored before the local client goes out of scope, because the fixture's teardown runs
    // later.
    pw::Services::SetAdNetwork(&fakes.network);
}

}  // namespace
}  // namespace pwtest
