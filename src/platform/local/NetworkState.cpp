/*
 * Works out reachability from local interface and routing data. Probe lists the usable interfaces,
 * takes the default route's interface from the IPv4 table, and turns to the IPv6 table if that
 * gives nothing usable. Classify then combines the route and the list into the final answer. The
 * parsers and Classify work only on their arguments; the system is read in UsableInterfaces and
 * ReadFile.
 */
#include "platform/local/NetworkState.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace pw {

namespace {

constexpr unsigned kRouteUp = 0x1;  // RTF_UP

// A file that cannot be opened gives an empty string, which the parsers treat as having no route.
std::string ReadFile(const char* path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Runs of spaces and tabs count as one separator, so no empty fields appear. The results are views
// into line and must not outlive its text.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) fields.push_back(line.substr(i, j - i));
        i = j;
    }
    return fields;
}

template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline is still handed to fn.
        if (end == std::string_view::npos) end = text.size();
        fn(text.substr(start, end - start));
        start = end + 1;
    }
}

// The empty check matters because all_of is true for an empty range.
bool AllZeros(std::string_view hex) {
    return !hex.empty() && std::all_of(hex.begin(), hex.end(), [](char c) { return c == '0'; });
}

// "0003" gives 3, whose lowest bit marks the route as up. One character that is not a hex digit
// makes the result 0, so a malformed flags field reads as a route that is down.
unsigned ParseHex(std::string_view hex) {
    unsigned value = 0;
    for (char c : hex) {
        value <<= 4;
        if (c >= '0' && c <= '9') value |= unsigned(c - '0');
        else if (c >= 'a' && c <= 'f') value |= unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') value |= unsigned(c - 'A' + 10);
        else return 0;
    }
    return value;
}

}  // namespace

std::optional<std::string> NetworkState::DefaultRouteInterface(std::string_view text) {
    std::optional<std::string> found;
    bool header = true;
    ForEachLine(text, [&](std::string_view line) {
        if (header) {  // "Iface Destination Gateway Flags RefCnt Use Metric Mask ..."
            header = false;
            return;
        }
        // ForEachLine cannot stop early, so later lines are skipped here and the first match wins.
        if (found) return;
        const auto f = Fields(line);
        if (f.size() < 8 || f[0] == "lo") return;
        // Destination and mask must both be zero for a default route. The line "eth0 00000000
        // 0102A8C0 0003 0 0 100 00000000" passes and gives eth0.
        if (AllZeros(f[1]) && AllZeros(f[7]) && (ParseHex(f[3]) & kRouteUp)) found = std::string(f[0]);
    });
    return found;
}

// This table has no header, so the first line counts as data. The prefix length takes the mask's
// place, and the interface name comes last.
std::optional<std::string> NetworkState::DefaultRouteInterface6(std::string_view text) {
    std::optional<std::string> found;
    ForEachLine(text, [&](std::string_view line) {
        if (found) return;
        // dest prefix src srcprefix nexthop metric refcnt use flags iface
        const auto f = Fields(line);
        if (f.size() < 10 || f[9] == "lo") return;
        if (AllZeros(f[0]) && AllZeros(f[1]) && (ParseHex(f[8]) & kRouteUp)) found = std::string(f[9]);
    });
    return found;
}

// A route through an interface missing from the usable list counts as not reachable. Prefixes
// match only at the start of the name, so wwan0 is carrier data and eth0 is local.
NetworkReachability NetworkState::Classify(const std::optional<std::string>& routeInterface,
                                           const std::vector<std::string>& usableInterfaces) {
    if (!routeInterface) return NetworkReachability::NotReachable;
    if (std::find(usableInterfaces.begin(), usableInterfaces.end(), *routeInterface) == usableInterfaces.end())
        return NetworkReachability::NotReachable;
    const std::string& name = *routeInterface;
    for (const char* prefix : {"wwan", "ppp", "rmnet", "wwp"})
        if (name.rfind(prefix, 0) == 0) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::vector<std::string> NetworkState::UsableInterfaces() {
    std::vector<std::string> names;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return names;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // getifaddrs may report an entry with no address, so the null test has to come before the
        // family is read.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        // The list has one entry per address, so an interface with both IPv4 and IPv6 turns up
        // more than once.
        if (std::find(names.begin(), names.end(), a->ifa_name) == names.end()) names.emplace_back(a->ifa_name);
    }
    freeifaddrs(list);
    return names;
}

NetworkReachability NetworkState::Probe() {
    const auto usable = UsableInterfaces();
    if (usable.empty()) return NetworkReachability::NotReachable;
    auto route = DefaultRouteInterface(ReadFile("/proc/net/route"));
    // An IPv4 route through an unusable interface also leads to the IPv6 table. If that has no
    // route either, Classify receives an empty optional and answers NotReachable.
    if (!route || Classify(route, usable) == NetworkReachability::NotReachable)
        route = DefaultRouteInterface6(ReadFile("/proc/net/ipv6_route"));
    return Classify(route, usable);
}

}  // namespace pw
