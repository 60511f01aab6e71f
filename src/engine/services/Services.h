#pragma once
// The registry of the current service clients, so game code reaches them in one place and
// tests swap in fakes. A client not set comes from the installed provider (the app installs
// its local implementations at start). The registry owns neither clients nor provider.
#include <memory>

#include "engine/services/AdNetworkClient.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/Device.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/MediationClient.h"
#include "engine/services/NotificationClient.h"
#include "engine/services/ServiceProvider.h"

namespace pw {

class Services {
public:
    static MediationClient& Mediation();
    static AdNetworkClient& AdNetwork();
    static AnalyticsClient& Analytics();
    static NotificationClient& Notifications();
    static pw::Device& Device();
    // The queue every client delivers its callbacks through; drained once a frame.
    static MainThreadQueue& MainThread();

    // Where clients not set come from; nullptr removes it.
    static void SetProvider(ServiceProvider* provider);
    static ServiceProvider* Provider();

    // nullptr puts back the provider's client.
    static void SetMediation(MediationClient* client);
    static void SetAdNetwork(AdNetworkClient* client);
    static void SetAnalytics(AnalyticsClient* client);
    static void SetNotifications(NotificationClient* client);
    static void SetDevice(pw::Device* device);

    // Drops every client set, resets the provider's clients, and clears the queue.
    static void Reset();
};

}  // namespace pw
