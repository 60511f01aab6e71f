/*
 * Keeps one process-wide set of client pointers and the main-thread queue behind static functions.
 * Each client getter returns the pointer that was set, or else asks the installed provider on that
 * very call, so a change of client or provider shows at the next request. The pointers are
 * borrowed: whoever sets one must keep the object alive until it is replaced or Reset drops it.
 */
#include "engine/services/Services.h"

#include <cstdlib>

#include "engine/Log.h"

namespace pw {

namespace {

// The registered clients; this is the registry's one instance, reached only through Services.
struct Registry {
    MediationClient* mediation = nullptr;
    AdNetworkClient* adNetwork = nullptr;
    AnalyticsClient* analytics = nullptr;
    NotificationClient* notifications = nullptr;
    pw::Device* device = nullptr;
    ServiceProvider* provider = nullptr;
    MainThreadQueue queue;

    // Reached when a requested client was not set, so a test that sets each client it uses needs
    // no provider. Aborts rather than returning, since the getters hand out references and have
    // nothing to refer to.
    ServiceProvider& Provider() {
        if (!provider) {
            Log::Error("[services] no service provider is installed; install pw::LocalServices at start "
                       "(the app does), or set every client the code uses (tests: pwtest::FakeServices)");
            std::abort();
        }
        return *provider;
    }
};

// Built on first use, so code running during static initialisation can already reach it.
Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

MediationClient& Services::Mediation() {
    Registry& r = R();
    return r.mediation ? *r.mediation : r.Provider().Mediation();
}

AdNetworkClient& Services::AdNetwork() {
    Registry& r = R();
    return r.adNetwork ? *r.adNetwork : r.Provider().AdNetwork();
}

AnalyticsClient& Services::Analytics() {
    Registry& r = R();
    return r.analytics ? *r.analytics : r.Provider().Analytics();
}

NotificationClient& Services::Notifications() {
    Registry& r = R();
    return r.notifications ? *r.notifications : r.Provider().Notifications();
}

pw::Device& Services::Device() {
    Registry& r = R();
    return r.device ? *r.device : r.Provider().Device();
}

MainThreadQueue& Services::MainThread() { return R().queue; }

void Services::SetProvider(ServiceProvider* provider) { R().provider = provider; }
ServiceProvider* Services::Provider() { return R().provider; }
void Services::SetMediation(MediationClient* client) { R().mediation = client; }
void Services::SetAdNetwork(AdNetworkClient* client) { R().adNetwork = client; }
void Services::SetAnalytics(AnalyticsClient* client) { R().analytics = client; }
void Services::SetNotifications(NotificationClient* client) { R().notifications = client; }
void Services::SetDevice(pw::Device* device) { R().device = device; }

// The provider stays installed, and the queue keeps its clock and simulated setting; waiting tasks
// go.
void Services::Reset() {
    Registry& r = R();
    r.mediation = nullptr;
    r.adNetwork = nullptr;
    r.analytics = nullptr;
    r.notifications = nullptr;
    r.device = nullptr;
    // Waiting tasks are destroyed before the provider drops the clients they may refer to.
    r.queue.Clear();
    if (r.provider) r.provider->Reset();
    // Catches whatever was posted while the provider was resetting.
    r.queue.Clear();
}

}  // namespace pw
