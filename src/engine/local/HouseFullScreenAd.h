#pragma once
// A house interstitial or app-open ad handed out by the direct network client: shown once as
// an overlay; it reports opened, impression, paid (micro-units) and closed on the frame loop.
#include <memory>
#include <string>

#include "engine/services/NetworkFullScreenAd.h"

namespace pw {

class HouseAdNetwork;

class HouseFullScreenAd : public NetworkFullScreenAd, public std::enable_shared_from_this<HouseFullScreenAd> {
public:
    HouseFullScreenAd(HouseAdNetwork& network, AdFormat format, std::string unitId, int serial);

    AdFormat format() const override { return format_; }
    const std::string& adUnitId() const override { return unitId_; }
    bool CanShowAd() const override { return !used_ && !destroyed_; }
    void Show() override;
    void Destroy() override { destroyed_ = true; }
    std::string ResponseInfo() const override;
    std::string AdSourceId() const override;
    void SetEvents(FullScreenAdEvents events) override { events_ = std::move(events); }

private:
    template <class Fn, class... Args>
    void Fire(Fn FullScreenAdEvents::*handler, Args&&... args);

    HouseAdNetwork& network_;
    AdFormat format_;
    std::string unitId_;
    int serial_;
    bool used_ = false;
    bool destroyed_ = false;
    FullScreenAdEvents events_;
};

}  // namespace pw
