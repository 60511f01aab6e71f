#pragma once
// One loaded full-screen ad of the direct network (an interstitial or an app-open ad): the
// can-show query, show, destroy, its response information and its events (frame loop).
#include <functional>
#include <string>

#include "engine/services/AdTypes.h"

namespace pw {

struct FullScreenAdEvents {
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpressionRecorded;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToOpen;
};

class NetworkFullScreenAd {
public:
    virtual ~NetworkFullScreenAd() = default;
    virtual AdFormat format() const = 0;
    virtual const std::string& adUnitId() const = 0;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    // After Destroy the ad can no longer be shown and sends no further events.
    virtual void Destroy() = 0;
    // A one-line description of the serving response, for the log.
    virtual std::string ResponseInfo() const = 0;
    // The id of the ad source (adapter) that served this ad.
    virtual std::string AdSourceId() const = 0;
    // Replaces the event handlers.
    virtual void SetEvents(FullScreenAdEvents events) = 0;
};

}  // namespace pw
