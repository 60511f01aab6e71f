/*
 * Maps the per-format calls of the mediation interface onto a few shared private methods, with an
 * AdFormat telling the callers apart. Interstitial and rewarded calls go to LoadFullScreen,
 * ShowFullScreen and IsReady; banner and MREC calls go to CreateView, LoadView and SetViewVisible.
 * State is kept per unit id in two maps, one for full-screen units and one for views, while each
 * format has a single set of events for all its units. The network is held by reference and not
 * owned, so it must outlive this client.
 */
#pragma once
// The mediation client served by the house network: per-unit interstitial and rewarded ads
// shown as overlays, and a banner and MREC drawn at the bottom of the screen.
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/services/MediationClient.h"

namespace pw {

class GameObject;
class HouseAdNetwork;

class HouseMediationClient : public MediationClient {
public:
    explicit HouseMediationClient(HouseAdNetwork& network);
    // GameObject is only forward-declared here, so the destructor, which also destroys the Ref in
    // every ViewUnit, is defined in the source file where the full type can be included.
    ~HouseMediationClient() override;

    void SetInitializedCallback(std::function<void(const MediationConfiguration&)> onInitialized) override;
    void Initialize(const std::string& accountKey) override;
    bool IsInitialized() const override { return initialized_; }
    MediationConfiguration Configuration() const override { return configuration_; }

    // The whole set is replaced, so handlers from an earlier call are dropped, not merged.
    void SetInterstitialEvents(MediationAdEvents events) override { interEvents_ = std::move(events); }
    void LoadInterstitial(const std::string& unitId) override { LoadFullScreen(AdFormat::Interstitial, unitId); }
    // IsReady gets no format, so an id has one answer here and through IsRewardedAdReady.
    bool IsInterstitialReady(const std::string& unitId) const override { return IsReady(unitId); }
    void ShowInterstitial(const std::string& unitId) override { ShowFullScreen(AdFormat::Interstitial, unitId); }

    void SetRewardedEvents(MediationAdEvents events) override { rewardedEvents_ = std::move(events); }
    void LoadRewardedAd(const std::string& unitId) override { LoadFullScreen(AdFormat::Rewarded, unitId); }
    bool IsRewardedAdReady(const std::string& unitId) const override { return IsReady(unitId); }
    void ShowRewardedAd(const std::string& unitId) override { ShowFullScreen(AdFormat::Rewarded, unitId); }

    void SetBannerEvents(MediationAdEvents events) override { bannerEvents_ = std::move(events); }
    void CreateBanner(const std::string& unitId, AdPosition position) override { CreateView(AdFormat::Banner, unitId, position); }
    void SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& unitId, AdColor color) override;
    void LoadBanner(const std::string& unitId) override { LoadView(AdFormat::Banner, unitId); }
    void ShowBanner(const std::string& unitId) override { SetViewVisible(AdFormat::Banner, unitId, true); }
    void HideBanner(const std::string& unitId) override { SetViewVisible(AdFormat::Banner, unitId, false); }

    void SetMrecEvents(MediationAdEvents events) override { mrecEvents_ = std::move(events); }
    void CreateMRec(const std::string& unitId, AdPosition position) override { CreateView(AdFormat::Mrec, unitId, position); }
    void LoadMRec(const std::string& unitId) override { LoadView(AdFormat::Mrec, unitId); }
    void ShowMRec(const std::string& unitId) override { SetViewVisible(AdFormat::Mrec, unitId, true); }
    void HideMRec(const std::string& unitId) override { SetViewVisible(AdFormat::Mrec, unitId, false); }

    // Whether a banner or MREC unit is on screen now (tests, the front-end's layout).
    bool IsViewVisible(const std::string& unitId) const;

private:
    struct FullScreenUnit {
        bool loading = false;
        bool ready = false;
    };
    struct ViewUnit {
        // views_ is keyed by unit id alone and holds banners and MRECs alike, so each unit has to
        // carry its own format.
        AdFormat format = AdFormat::Banner;
        bool loading = false;
        bool loaded = false;
        bool wanted = false;       // Show was asked for and Hide not since
        bool paidForLoad = false;  // this load's impression was reported
        bool adaptive = false;
        Ref<GameObject> view;
    };

    MediationAdEvents& EventsFor(AdFormat format);
    // Revenue defaults to 0 so that callers with no payment to report can leave it out.
    AdInfo Info(AdFormat format, const std::string& unitId, double revenue = 0) const;
    bool IsReady(const std::string& unitId) const;
    void LoadFullScreen(AdFormat format, const std::string& unitId);
    void ShowFullScreen(AdFormat format, const std::string& unitId);
    void CreateView(AdFormat format, const std::string& unitId, AdPosition position);
    void LoadView(AdFormat format, const std::string& unitId);
    void SetViewVisible(AdFormat format, const std::string& unitId, bool visible);
    void UpdateView(const std::string& unitId, ViewUnit& unit);
    ViewUnit* FindView(AdFormat format, const std::string& unitId, const char* action);

    HouseAdNetwork& network_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::function<void(const MediationConfiguration&)> onInitialized_;
    MediationConfiguration configuration_;
    // One set per format; EventsFor returns a reference, so a caller works on the member itself
    // and sees a later Set call.
    MediationAdEvents interEvents_, rewardedEvents_, bannerEvents_, mrecEvents_;
    std::map<std::string, FullScreenUnit> fullScreen_;
    // std::map keeps its entries in place, so a ViewUnit pointer or reference stays valid while
    // other units are added and ends only when its own entry is erased.
    std::map<std::string, ViewUnit> views_;
};

}  // namespace pw
