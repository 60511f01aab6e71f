/*
 * Hands the device's reachability answer to the callback; an empty callback skips the query.
 */
#include "ads/NetworkFetching.h"

#include "engine/services/Services.h"

void NetworkFetching::ConnectionWatchConnection(const std::function<void(bool)>& action) {
    if (action) action(pw::Services::Device().IsReachable());
}
