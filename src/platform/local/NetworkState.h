#pragma once
// Reads the machine's own network state to classify reachability: an interface other than
// loopback that is up and has an address, and a default route through it. No request is sent.
// The parsers are pure so tests can feed them /proc text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Device.h"

namespace pw {

class NetworkState {
public:
    // The interface of the first usable IPv4 default route in /proc/net/route text.
    static std::optional<std::string> DefaultRouteInterface(std::string_view procNetRoute);
    // The same for /proc/net/ipv6_route text (IPv6-only networks).
    static std::optional<std::string> DefaultRouteInterface6(std::string_view procNetIpv6Route);
    // Mobile-data interface names (wwan0, ppp0, rmnet0) count as the carrier, the rest as local.
    static NetworkReachability Classify(const std::optional<std::string>& routeInterface,
                                        const std::vector<std::string>& usableInterfaces);
    // Up, not loopback, with an IPv4 or IPv6 address (from getifaddrs).
    static std::vector<std::string> UsableInterfaces();
    // The whole probe on this machine.
    static NetworkReachability Probe();
};

}  // namespace pw
