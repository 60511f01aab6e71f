/*
 * Passes the device's reachability to the callback before returning, if one is set.
 */
#include "ads/NetworkFetching.h"

#include "platform/services/Services.h"

void NetworkFetching::CheckInternetConnection(const std::function<void(bool)>& action) {
    if (action) action(pw::Services::Device().IsReachable());
}
