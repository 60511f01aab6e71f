#pragma once
// A banner view of the direct network: load with a request, show, hide, destroy, and its
// events (frame loop).
#include <functional>
#include <string>

#include "engine/services/AdTypes.h"

namespace pw {

struct BannerViewEvents {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpressionRecorded;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
};

class NetworkBannerView {
public:
    virtual ~NetworkBannerView() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void SetEvents(BannerViewEvents events) = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool visible() const = 0;
    virtual std::string ResponseInfo() const = 0;
};

}  // namespace pw
