#pragma once
// Our own ad network for the desktop build, serving both the mediation client and the direct
// network client: loads answer after a latency and fill with a rate (settings per format),
// can be forced to fail, and fail without a network; full-screen ads open as overlays and
// pause the app around them as a phone does. Everything reaches the game through the queue.
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Ref.h"
#include "engine/local/HouseAdText.h"
#include "engine/services/AdTypes.h"
#include "engine/services/MainThreadQueue.h"

namespace pw {

class HouseAdOverlay;
class HouseMediationClient;
class HouseNetworkClient;

class HouseAdNetwork {
public:
    // Runs on the frame loop: null error = filled.
    using FillDone = std::function<void(const AdError* error)>;

    explicit HouseAdNetwork(MainThreadQueue& queue);
    ~HouseAdNetwork();
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    HouseMediationClient& mediation() { return *mediation_; }
    HouseNetworkClient& network() { return *network_; }

    // Loads of this format fail while on (the setting ads.house.force_fail.<format> does the same).
    void ForceFailure(AdFormat format, bool on) { forced_[size_t(format)] = on; }

    // Decides the outcome now and delivers it after the format's latency.
    void RequestFill(AdFormat format, FillDone done);
    // Opens a full-screen overlay. onOpened runs on the frame loop right after the app's pause
    // hook; onClosed after its resume hook. False when one is already on screen or there is no
    // runtime to show it in.
    bool OpenFullScreen(AdFormat format, std::function<void()> onOpened, std::function<void(bool watched)> onClosed);
    // The full-screen ad on screen, or null.
    HouseAdOverlay* overlay() const;
    // Revenue of one paid impression in US dollars (ads.house.revenue).
    double RevenueUsd() const;
    int NextPromo() { return promo_++; }
    // The words of the full-screen ads' labels and controls, from the app's text table.
    void SetWords(HouseAdText words);

    MainThreadQueue& queue() { return queue_; }
    // Posts task to the frame loop, dropped if this network is gone by then.
    void Post(std::function<void()> task, double delaySeconds = 0);

    static constexpr const char* kNetworkName = "Pelliwick House";

private:
    double LatencySeconds(AdFormat format) const;
    double FillRate(AdFormat format) const;
    bool Forced(AdFormat format) const;

    MainThreadQueue& queue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::array<bool, 5> forced_{};
    std::mt19937 random_;
    // The format's full-screen overlay: built with the network's first answer to a load, and
    // shown for every ad of that format after.
    HouseAdOverlay* OverlayFor(AdFormat format);
    Ref<HouseAdOverlay> overlay_;
    std::array<Ref<HouseAdOverlay>, 5> overlays_;
    int promo_ = 0;
    HouseAdText words_;
    std::unique_ptr<HouseMediationClient> mediation_;
    std::unique_ptr<HouseNetworkClient> network_;
};

}  // namespace pw
