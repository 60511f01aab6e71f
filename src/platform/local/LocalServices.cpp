/*
 * Acts as the provider of the desktop services, creating each one on first request and keeping it
 * until Reset. Mediation and the ad network are two faces of one HouseAdNetwork, so they share its
 * state.
 */
#include "platform/local/LocalServices.h"

#include "platform/local/HouseAdNetwork.h"
#include "platform/local/HouseMediationClient.h"
#include "platform/local/HouseNetworkClient.h"
#include "platform/local/LocalAnalytics.h"
#include "platform/local/LocalDevice.h"
#include "platform/local/LocalNotifications.h"
#include "platform/services/Services.h"

namespace pw {

// Asking the registry for its queue here makes the registry outlive this object.
LocalServices::LocalServices() : queue_(Services::MainThread()) {}

// The registry is cleared only if it still points here, so a provider installed later stays in
// place.
LocalServices::~LocalServices() {
    Reset();
    if (Services::Provider() == this) Services::SetProvider(nullptr);
}

void LocalServices::Install() { Services::SetProvider(this); }

// The words are stored as well as passed on, because the network may not exist yet; House()
// applies them when it creates it.
void LocalServices::SetHouseAdWords(HouseAdText words) {
    houseAdWords_ = std::move(words);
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

// References handed out earlier dangle after this. The next request builds a new service, and the
// stored ad words carry over.
void LocalServices::Reset() {
    house_.reset();
    analytics_.reset();
    notifications_.reset();
    device_.reset();
}

}  // namespace pw
