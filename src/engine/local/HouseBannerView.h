#pragma once
// A house banner view of the direct network client: a strip at the bottom of the screen as tall
// as its ad size (opening at the network's tallest, 90 dp, and collapsible when the request asks
// for "collapsible"), paid once per load shown; a tap on its promo counts as a click.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/local/HouseAdArt.h"
#include "engine/services/NetworkBannerView.h"

namespace pw {

class GameObject;
class HouseAdNetwork;

class HouseBannerView : public NetworkBannerView, public std::enable_shared_from_this<HouseBannerView> {
public:
    HouseBannerView(HouseAdNetwork& network, std::string unitId, AdSize size);
    ~HouseBannerView() override;

    const std::string& adUnitId() const override { return unitId_; }
    void SetEvents(BannerViewEvents events) override { events_ = std::move(events); }
    void Load(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    bool visible() const override;
    std::string ResponseInfo() const override;
    bool collapsible() const { return collapsible_; }

private:
    template <class Fn, class... Args>
    void Fire(Fn BannerViewEvents::*handler, Args&&... args);
    void Update();
    HouseAdArt::BannerShape Shape() const;

    static constexpr int kExpandedDp = 90;

    HouseAdNetwork& network_;
    std::string unitId_;
    AdSize size_;
    BannerViewEvents events_;
    bool loading_ = false, loaded_ = false, wanted_ = false, paidForLoad_ = false, destroyed_ = false;
    bool collapsible_ = false;
    int loads_ = 0;
    Ref<GameObject> view_;
};

}  // namespace pw
