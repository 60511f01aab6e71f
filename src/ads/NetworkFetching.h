#pragma once
// A one-shot reachability query: the device's own classification of its network state, with no
// request sent anywhere.
#include <functional>

class NetworkFetching {
public:
    // Calls action at once: true when the device is reachable.
    static void ConnectionWatchConnection(const std::function<void(bool)>& action);
};
