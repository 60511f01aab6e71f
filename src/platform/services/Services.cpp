/*
 * Resolves each service to a client: a registered pointer wins, otherwise a local default is built
 * on first use and kept. The defaults for mediation and ad network come from one shared
 * HouseAdNetwork. Everything lives in a single Registry, whose queue is also passed to the house
 * network and the local analytics. The pointers are read and written without a lock.
 */
#include "platform/services/Services.h"

#include "platform/services/local/HouseAdNetwork.h"
#include "platform/services/local/HouseMediationClient.h"
#include "platform/services/local/HouseNetworkClient.h"
#include "platform/services/local/LocalAnalytics.h"
#include "platform/services/local/LocalDevice.h"
#include "platform/services/local/LocalNotifications.h"

namespace pw {

namespace {

// The registered clients and the defaults made on first use; this is the registry's one
// instance, reached only through Services.
struct Registry {
    // Set from outside and not owned; null selects the default.
    MediationClient* mediation = nullptr;
    AdNetworkClient* adNetwork = nullptr;
    AnalyticsClient* analytics = nullptr;
    NotificationClient* notifications = nullptr;
    pw::Device* device = nullptr;

    std::unique_ptr<HouseAdNetwork> house;
    std::unique_ptr<LocalAnalytics> localAnalytics;
    std::unique_ptr<LocalNotifications> localNotifications;
    std::unique_ptr<LocalDevice> localDevice;
    MainThreadQueue queue;

    HouseAdNetwork& House() {
        // Asking for either mediation or the ad network builds the one object that serves both.
        if (!house) house = std::make_unique<HouseAdNetwork>(queue);
        return *house;
    }
};

Registry& R() {
    // Built on the first call, so it does not depend on the order in which other files' statics
    // are initialised.
    static Registry registry;
    return registry;
}

}  // namespace

MediationClient& Services::Mediation() {
    Registry& r = R();
    return r.mediation ? *r.mediation : r.House().mediation();
}

AdNetworkClient& Services::AdNetwork() {
    Registry& r = R();
    return r.adNetwork ? *r.adNetwork : r.House().network();
}

AnalyticsClient& Services::Analytics() {
    Registry& r = R();
    if (r.analytics) return *r.analytics;
    if (!r.localAnalytics) r.localAnalytics = std::make_unique<LocalAnalytics>(r.queue);
    return *r.localAnalytics;
}

NotificationClient& Services::Notifications() {
    Registry& r = R();
    if (r.notifications) return *r.notifications;
    if (!r.localNotifications) r.localNotifications = std::make_unique<LocalNotifications>();
    return *r.localNotifications;
}

pw::Device& Services::Device() {
    Registry& r = R();
    if (r.device) return *r.device;
    if (!r.localDevice) r.localDevice = std::make_unique<LocalDevice>();
    return *r.localDevice;
}

MainThreadQueue& Services::MainThread() { return R().queue; }

// Only the pointer is stored, so the caller must keep the client alive until it is replaced or
// Reset runs. A default built earlier is kept and used again after nullptr.
void Services::SetMediation(MediationClient* client) { R().mediation = client; }
void Services::SetAdNetwork(AdNetworkClient* client) { R().adNetwork = client; }
void Services::SetAnalytics(AnalyticsClient* client) { R().analytics = client; }
void Services::SetNotifications(NotificationClient* client) { R().notifications = client; }
void Services::SetDevice(pw::Device* device) { R().device = device; }

void Services::Reset() {
    Registry& r = R();
    r.mediation = nullptr;
    r.adNetwork = nullptr;
    r.analytics = nullptr;
    r.notifications = nullptr;
    r.device = nullptr;
    // Waiting tasks go first, since they may refer to the defaults destroyed below.
    r.queue.Clear();
    r.house.reset();
    r.localAnalytics.reset();
    r.localNotifications.reset();
    r.localDevice.reset();
    // Cleared again in case destroying the defaults posted more work.
    r.queue.Clear();
}

}  // namespace pw
