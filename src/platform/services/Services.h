#pragma once
// The registry of the current service clients, so game code reaches them in one place and
// tests swap in fakes. Until a client is set, the local desktop implementation is created
// on first use. The registry does not own clients passed by pointer.
#include <memory>

#include "platform/services/AdNetworkClient.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Device.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/MediationClient.h"
#include "platform/services/NotificationClient.h"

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

    // nullptr puts back the default (local) client on next use.
    static void SetMediation(MediationClient* client);
    static void SetAdNetwork(AdNetworkClient* client);
    static void SetAnalytics(AnalyticsClient* client);
    static void SetNotifications(NotificationClient* client);
    static void SetDevice(pw::Device* device);

    // Drops every client set and every default created, and clears the queue.
    static void Reset();
};

}  // namespace pw
