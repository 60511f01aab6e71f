/*
 * Puts the browser's device and analytics clients in the services registry, which gets raw
 * pointers while this object keeps the ownership.
 */
#include "web/WebServices.h"

#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "web/WebStorage.h"

namespace pw {

void WebServices::Install(PreferenceStore& store) {
    device_ = std::make_unique<WebDevice>();
    Services::SetDevice(device_.get());
    analytics_ = std::make_unique<WebAnalytics>(Services::MainThread(), LocalAnalytics::FromSettings());
    Services::SetAnalytics(analytics_.get());
    store.SetSynchronous(true);
    store.SetHeldElsewhere(WebStorage::HeldElsewhere());
    store.SetCommittedHook([] { WebStorage::RequestSync(); });
}

WebServices::~WebServices() {
    // Without Install the pointer is null, and a registration made by other code stays in place.
    if (analytics_) Services::SetAnalytics(nullptr);
    if (device_) Services::SetDevice(nullptr);
}

}  // namespace pw
