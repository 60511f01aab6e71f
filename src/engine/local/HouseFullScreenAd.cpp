/*
 * Shows one loaded full-screen ad through the network's overlay and turns its opening and closing
 * into events. Show spends the ad only if the overlay opens; refusals are reported later through
 * the queue. Callbacks hold a weak pointer, so the ad must be owned by a shared_ptr and must stay
 * alive until it closes for onClosed to arrive.
 */
#include "engine/local/HouseFullScreenAd.h"

#include <cmath>

#include "engine/local/HouseAdNetwork.h"

namespace pw {

HouseFullScreenAd::HouseFullScreenAd(HouseAdNetwork& network, AdFormat format, std::string unitId, int serial)
    : network_(network), format_(format), unitId_(std::move(unitId)), serial_(serial) {}

template <class Fn, class... Args>
void HouseFullScreenAd::Fire(Fn FullScreenAdEvents::*handler, Args&&... args) {
    // A destroyed ad sends nothing more; the copy lets a handler replace the events safely.
    if (destroyed_) return;
    Fn copy = events_.*handler;
    if (copy) copy(std::forward<Args>(args)...);
}

void HouseFullScreenAd::Show() {
    std::weak_ptr<HouseFullScreenAd> weak = weak_from_this();
    const auto failed = [this, weak](const char* why) {
        network_.Post([weak, why] {
            // For an ad already destroyed, Fire drops this event too, so only a used ad hears the
            // first reason.
            if (auto self = weak.lock()) self->Fire(&FullScreenAdEvents::onFailedToOpen, AdError{-1, why});
        });
    };
    if (destroyed_ || used_) return failed("The ad was already shown or destroyed.");
    const bool opened = network_.OpenFullScreen(
        format_,
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->Fire(&FullScreenAdEvents::onOpened);
            self->Fire(&FullScreenAdEvents::onImpressionRecorded);
            // The network gives dollars and the event wants whole micro-units: 0.01 becomes 10000.
            const auto micros = static_cast<int64_t>(std::llround(self->network_.RevenueUsd() * 1e6));
            self->Fire(&FullScreenAdEvents::onPaid, AdValue{micros, "USD", 1});
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->Fire(&FullScreenAdEvents::onClosed);
        });
    if (!opened) return failed("Another ad is on screen.");
    // Reached only when the overlay opened, so an ad refused because another was on screen can be
    // shown later.
    used_ = true;
}

std::string HouseFullScreenAd::ResponseInfo() const {
    return std::string("{ \"network\": \"") + HouseAdNetwork::kNetworkName + "\", \"format\": \"" +
           AdFormatName(format_) + "\", \"response\": " + std::to_string(serial_) + " }";
}

std::string HouseFullScreenAd::AdSourceId() const { return "house-source-" + std::string(AdFormatName(format_)); }

}  // namespace pw
