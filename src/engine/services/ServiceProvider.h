#pragma once
// Where the registry gets the clients no one has set: the app installs its local implementations
// here at start, so the registry itself knows no implementation.
#include "engine/services/AdNetworkClient.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/Device.h"
#include "engine/services/MediationClient.h"
#include "engine/services/NotificationClient.h"

namespace pw {

class ServiceProvider {
public:
    virtual ~ServiceProvider() = default;
    virtual MediationClient& Mediation() = 0;
    virtual AdNetworkClient& AdNetwork() = 0;
    virtual AnalyticsClient& Analytics() = 0;
    virtual NotificationClient& Notifications() = 0;
    virtual pw::Device& Device() = 0;
    // Drops every client made so far; the next request makes a fresh one.
    virtual void Reset() = 0;
};

}  // namespace pw
