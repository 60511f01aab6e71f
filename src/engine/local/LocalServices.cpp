/*
 * Makes each service client on first request, keeps it, and returns the same one until Reset. Both
 * ad clients come from one shared house network, and the clients that need the main thread are
 * given the same queue.
 */
#include "engine/local/LocalServices.h"

#include "engine/local/HouseAdNetwork.h"
#include "engine/local/HouseMediationClient.h"
#include "engine/local/HouseNetworkClient.h"
#include "engine/local/LocalAnalytics.h"
#include "engine/local/LocalDevice.h"
#include "engine/local/LocalNotifications.h"
#include "engine/services/Services.h"

namespace pw {

// Asking the registry for its queue here makes the registry outlive this object.
LocalServices::LocalServices() : queue_(Services::MainThread()) {}

LocalServices::~LocalServices() {
    // The clients go first, while the queue they hold is still there. The registry is cleared only
    // if it still points here, so a provider installed later stays.
    Reset();
    if (Services::Provider() == this) Services::SetProvider(nullptr);
}

void LocalServices::Install() { Services::SetProvider(this); }

void LocalServices::SetHouseAdWords(HouseAdText words) {
    houseAdWords_ = std::move(words);
    // An existing network gets the new words at once; a later one receives the stored copy in
    // House().
    if (house_) house_->SetWords(houseAdWords_);
}

HouseAdNetwork& LocalServices::House() {
    if (!house_) {
        house_ = std::make_unique<HouseAdNetwork>(queue_);
        house_->SetWords(houseAdWords_);
    }
    return *house_;
}

MediationClient& LocalServices::Mediation() { return House().mediation(); }
AdNetworkClient& LocalServices::AdNetwork() { return House().network(); }

AnalyticsClient& LocalServices::Analytics() {
    if (!analytics_) analytics_ = std::make_unique<LocalAnalytics>(queue_);
    return *analytics_;
}

NotificationClient& LocalServices::Notifications() {
    if (!notifications_) notifications_ = std::make_unique<LocalNotifications>(&queue_);
    return *notifications_;
}

pw::Device& LocalServices::Device() {
    if (!device_) device_ = std::make_unique<LocalDevice>();
    return *device_;
}

// A later request makes a fresh client.
void LocalServices::Reset() {
    house_.reset();
    analytics_.reset();
    notifications_.reset();
    device_.reset();
}

}  // namespace pw
