/*
 * Decides reachability from the kernel's route tables and interface flags. Probe streams a route
 * file line by line, a line parser picks out a default route, and the interface name is copied
 * before the read buffer goes away. The interface is then checked with ioctl calls, and Classify
 * turns its name into a kind of network. IPv4 is tried first and IPv6 only when that gives no
 * usable interface. The same line parsers also serve the functions that take the table as text.
 */
#include "engine/local/NetworkState.h"

#include <fcntl.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace pw {

namespace {

constexpr unsigned kRouteUp = 0x1;  // RTF_UP
// The highest field read below is index 9; fields beyond the twelfth are ignored.
constexpr size_t kMaxFields = 12;

// The whitespace-separated fields of a line, up to kMaxFields of them.
struct Fields {
    explicit Fields(std::string_view line) {
        size_t i = 0;
        while (i < line.size() && count < kMaxFields) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
            // Trailing blanks give j == i and add no field. The views point into the line and are
            // valid only as long as it is.
            if (j > i) at[count++] = line.substr(i, j - i);
            i = j;
        }
    }
    std::array<std::string_view, kMaxFields> at{};
    size_t count = 0;
};

template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts, ending at the end of the text.
        if (end == std::string_view::npos) end = text.size();
        if (fn(text.substr(start, end - start))) return;
        start = end + 1;
    }
}

// Calls fn on each line of a file read through a fixed buffer until fn returns true; a line
// longer than the buffer is skipped. False when the file cannot be opened.
template <class Fn>
bool ForEachFileLine(const char* path, Fn&& fn) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::array<char, 4096> buffer;
    size_t filled = 0;
    bool skipping = false;  // inside a line that did not fit
    bool done = false;
    while (!done) {
        const ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
        if (got <= 0) {
            // The file ended without a newline, so the bytes left over form the last line, unless
            // they are the tail of one being skipped.
            if (filled > 0 && !skipping) fn(std::string_view(buffer.data(), filled));
            break;
        }
        filled += size_t(got);
        size_t start = 0;
        while (!done) {
            const char* nl = static_cast<const char*>(std::memchr(buffer.data() + start, '\n', filled - start));
            if (!nl) break;
            const size_t end = size_t(nl - buffer.data());
            // While skipping, this newline ends the overlong line: its tail is dropped and normal
            // reading resumes with the next line.
            if (!skipping) done = fn(std::string_view(buffer.data() + start, end - start));
            skipping = false;
            start = end + 1;
        }
        // The buffer is full and holds no newline. Emptying it makes room; otherwise the next read
        // would ask for 0 bytes, return 0 and look like the end of the file.
        if (start == 0 && filled == buffer.size()) {
            skipping = true;
            filled = 0;
        } else {
            // Moves the unfinished line to the front so the next read completes it. With "ab\ncd"
            // in the buffer, start is 3, "cd" moves to the front and filled becomes 2.
            std::memmove(buffer.data(), buffer.data() + start, filled - start);
            filled -= start;
        }
    }
    ::close(fd);
    return true;
}

bool AllZeros(std::string_view hex) {
    // An empty field is not zero, so it cannot pass for a default destination.
    return !hex.empty() && std::all_of(hex.begin(), hex.end(), [](char c) { return c == '0'; });
}

// Each digit shifts the value by four bits: "1f" gives 1, then 16 + 15 = 31. Any other character
// makes the whole result 0, so a malformed flags field has no bits set and its route is rejected.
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

// An interface name copied out of a read buffer.
struct InterfaceName {
    std::array<char, IFNAMSIZ> text{};
    size_t size = 0;
    bool Set(std::string_view name) {
        // Equal length is refused too, because the terminating zero needs the last byte.
        if (name.size() >= text.size()) return false;
        std::memcpy(text.data(), name.data(), name.size());
        text[name.size()] = '\0';
        size = name.size();
        return true;
    }
    std::string_view view() const { return {text.data(), size}; }
};

// The returned view points into name, so the caller must keep name alive and unchanged while using
// it. A name that does not fit is passed over and the search goes on.
template <class LineInterface>
std::optional<std::string_view> FirstRoute(const char* path, bool header, LineInterface lineInterface,
                                           InterfaceName& name) {
    bool found = false;
    ForEachFileLine(path, [&](std::string_view line) {
        if (header) {
            header = false;
            return false;
        }
        if (auto iface = lineInterface(line)) found = name.Set(*iface);
        return found;
    });
    return found ? std::optional<std::string_view>(name.view()) : std::nullopt;
}

// An IPv6 address of the interface in /proc/net/if_inet6 ("address index prefix scope flags name").
bool HasIpv6Address(std::string_view name) {
    bool found = false;
    ForEachFileLine("/proc/net/if_inet6", [&](std::string_view line) {
        const Fields f(line);
        found = f.count >= 6 && f.at[5] == name;
        return found;
    });
    return found;
}

}  // namespace

std::optional<std::string_view> NetworkState::RouteLineInterface(std::string_view line) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
    const Fields f(line);
    if (f.count < 8 || f.at[0] == "lo") return std::nullopt;
    // A default route has an all-zero destination and mask. With flags "0003", 3 & 1 is 1, so the
    // route is up and its interface is returned.
    if (AllZeros(f.at[1]) && AllZeros(f.at[7]) && (ParseHex(f.at[3]) & kRouteUp)) return f.at[0];
    return std::nullopt;
}

std::optional<std::string_view> NetworkState::Route6LineInterface(std::string_view line) {
    // dest prefix src srcprefix nexthop metric refcnt use flags iface
    const Fields f(line);
    if (f.count < 10 || f.at[9] == "lo") return std::nullopt;
    // Here the prefix length, "00" for a default route, takes the place of the mask.
    if (AllZeros(f.at[0]) && AllZeros(f.at[1]) && (ParseHex(f.at[8]) & kRouteUp)) return f.at[9];
    return std::nullopt;
}

std::optional<std::string_view> NetworkState::DefaultRouteInterface(std::string_view text) {
    std::optional<std::string_view> found;
    bool header = true;
    ForEachLine(text, [&](std::string_view line) {
        if (header) {
            header = false;
            return false;
        }
        found = RouteLineInterface(line);
        return found.has_value();
    });
    return found;
}

std::optional<std::string_view> NetworkState::DefaultRouteInterface6(std::string_view text) {
    std::optional<std::string_view> found;
    ForEachLine(text, [&](std::string_view line) {
        found = Route6LineInterface(line);
        return found.has_value();
    });
    return found;
}

NetworkReachability NetworkState::Classify(std::optional<std::string_view> routeInterface, bool interfaceUsable) {
    if (!routeInterface || !interfaceUsable) return NetworkReachability::NotReachable;
    const std::string_view name = *routeInterface;
    // Only the start of the name counts: "wwan0" is carrier data, "eth0" falls through to local.
    // substr shortens itself for names shorter than the prefix.
    for (std::string_view prefix : {"wwan", "ppp", "rmnet", "wwp"})
        if (name.substr(0, prefix.size()) == prefix) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool NetworkState::IsUsableInterface(std::string_view name) {
    ifreq request{};
    // The strict limit leaves a zero byte after the copied name, as request was zeroed.
    if (name.empty() || name.size() >= sizeof(request.ifr_name)) return false;
    std::memcpy(request.ifr_name, name.data(), name.size());
    // The socket only serves as a handle for the ioctl calls; nothing is sent through it.
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return false;
    bool usable = ::ioctl(probe, SIOCGIFFLAGS, &request) == 0 && (request.ifr_flags & IFF_UP) &&
                  !(request.ifr_flags & IFF_LOOPBACK);
    // The flags are tested before this call because the address reply overwrites them in the same
    // union. SIOCGIFADDR on this socket reports IPv4 only, so an interface with just an IPv6
    // address is looked up in the proc file.
    if (usable) usable = ::ioctl(probe, SIOCGIFADDR, &request) == 0 || HasIpv6Address(name);
    ::close(probe);
    return usable;
}

NetworkReachability NetworkState::Probe() {
    InterfaceName name;
    auto route = FirstRoute("/proc/net/route", true, RouteLineInterface, name);
    bool usable = route && IsUsableInterface(*route);
    // Also taken when an IPv4 default route exists but its interface fails the check. The second
    // search reuses name, and route is replaced along with it.
    if (!usable) {
        route = FirstRoute("/proc/net/ipv6_route", false, Route6LineInterface, name);
        usable = route && IsUsableInterface(*route);
    }
    return Classify(route, usable);
}

}  // namespace pw
