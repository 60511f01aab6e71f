/*
 * Answers the direct network calls from the house network: both kinds of full-screen load share
 * one path that asks for a fill and wraps a success in an ad object, while banner views are made
 * at once. The callbacks capture this client, so it must still exist when they run.
 */
#include "engine/local/HouseNetworkClient.h"

#include <algorithm>

#include "engine/local/HouseAdNetwork.h"
#include "engine/local/HouseBannerView.h"
#include "engine/local/HouseFullScreenAd.h"

namespace pw {

void HouseNetworkClient::Initialize(std::function<void()> onComplete) {
    network_.Post([this, onComplete = std::move(onComplete)] {
        initialized_ = true;
        if (onComplete) onComplete();
    }, 0.1);
}

void HouseNetworkClient::LoadFullScreen(AdFormat format, const std::string& unitId, LoadCompletion done) {
    // Taken when the load is asked for, so serials follow the order of requests, not of fills.
    const int serial = ++serial_;
    network_.RequestFill(format, [this, format, unitId, serial, done = std::move(done)](const AdError* error) {
        if (!done) return;
        if (error) return done(nullptr, error);
        done(std::make_shared<HouseFullScreenAd>(network_, format, unitId, serial), nullptr);
    });
}

void HouseNetworkClient::LoadInterstitial(const std::string& unitId, const AdRequest&, LoadCompletion done) {
    LoadFullScreen(AdFormat::Interstitial, unitId, std::move(done));
}

void HouseNetworkClient::LoadAppOpenAd(const std::string& unitId, const AdRequest&, LoadCompletion done) {
    LoadFullScreen(AdFormat::AppOpen, unitId, std::move(done));
}

// A width of 360 gives 54, 300 gives 45 raised to 50, and 700 gives 105 cut to 90.
AdSize HouseNetworkClient::AnchoredAdaptiveBannerSize(int widthDp) const {
    // Portrait phones get a banner about 15 % of the width tall, between 50 and 90 dp.
    return {widthDp, std::clamp(int(float(widthDp) * 0.15f), 50, 90)};
}

std::shared_ptr<NetworkBannerView> HouseNetworkClient::CreateBannerView(const std::string& unitId, AdSize size,
                                                                        AdPosition /*position*/) {
    return std::make_shared<HouseBannerView>(network_, unitId, size);
}

}  // namespace pw
