#pragma once
// Reads the machine's own network state to classify reachability: a default route through an
// interface other than loopback that is up and has an address. No request is sent. The probe
// runs on the frame loop about once a second, so it reads the system files into fixed buffers
// and allocates nothing. The parsers are pure so tests can feed them /proc text.
#include <optional>
#include <string_view>

#include "engine/services/Device.h"

namespace pw {

class NetworkState {
public:
    // The interface of the first usable IPv4 default route in /proc/net/route text.
    static std::optional<std::string_view> DefaultRouteInterface(std::string_view procNetRoute);
    // The same for /proc/net/ipv6_route text (IPv6-only networks).
    static std::optional<std::string_view> DefaultRouteInterface6(std::string_view procNetIpv6Route);
    // One line of each file (the route file's header line excluded).
    static std::optional<std::string_view> RouteLineInterface(std::string_view line);
    static std::optional<std::string_view> Route6LineInterface(std::string_view line);
    // Mobile-data interface names (wwan0, ppp0, rmnet0) count as the carrier, the rest as local;
    // a route through an interface that is not usable reaches nothing.
    static NetworkReachability Classify(std::optional<std::string_view> routeInterface, bool interfaceUsable);
    // Up, not loopback, with an IPv4 or IPv6 address.
    static bool IsUsableInterface(std::string_view name);
    // The whole probe on this machine.
    static NetworkReachability Probe();
};

}  // namespace pw
