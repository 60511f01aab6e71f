/*
 * Checks how reachability is derived from routing table text, with literal tables so that the
 * parsing results do not depend on the machine's own network. The interface of a default route is
 * found first, from the IPv4 or the IPv6 form of the table, and Classify then combines that name
 * with whether the interface is usable. The usability check itself takes only a name, so it is
 * tried with names that should be refused anywhere.
 */
#include <gtest/gtest.h>

#include "engine/local/NetworkState.h"

namespace {

using pw::NetworkReachability;
using pw::NetworkState;

constexpr const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

struct RouteCase {
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string body;
    std::optional<std::string> expected;
};

class RouteParse : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteParse, FindsTheInterfaceOfAnUpDefaultRoute) {
    EXPECT_EQ(NetworkState::DefaultRouteInterface(std::string(kHeader) + GetParam().body), GetParam().expected);
}

// A default route has destination 00000000, and the lowest bit of the hexadecimal Flags says the
// route is up: 0003 passes, 0002 does not. In DefaultViaEthernet the subnet row is passed over and
// the second row gives eth0; in SecondDefaultIsTaken the loopback row is skipped although it is
// up, and the search goes on to wwan0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteParse,
    ::testing::Values(
        RouteCase{"DefaultViaEthernet",
                  "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
                  "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
                  "eth0"},
        RouteCase{"OnlyALocalSubnet", "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", std::nullopt},
        RouteCase{"DefaultRouteDown", "wlan0\t00000000\t0101A8C0\t0002\t0\t0\t600\t00000000\t0\t0\t0\n", std::nullopt},
        RouteCase{"LoopbackIgnored", "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", std::nullopt},
        RouteCase{"SecondDefaultIsTaken",
                  "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"
                  "wwan0\t00000000\t0A00000A\t0003\t0\t0\t700\t00000000\t0\t0\t0\n",
                  "wwan0"},
        RouteCase{"ShortLineIgnored", "eth0\t00000000\n", std::nullopt}, RouteCase{"HeaderOnly", "", std::nullopt}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(NetworkStateTest, EmptyTextHasNoRoute) { EXPECT_EQ(NetworkState::DefaultRouteInterface(""), std::nullopt); }

TEST(NetworkStateTest, Ipv6DefaultRouteIsFound) {
    // This table has no header line, and the interface name comes last with the flags just before
    // it. Both rows have an all-zero destination, but the second is on lo and its flags 00200200
    // lack the up bit, so eth1 is the answer.
    const std::string text =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
        "00000400 00000001 00000000 00000003     eth1\n"
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
        "ffffffff 00000001 00000000 00200200       lo\n";
    EXPECT_EQ(NetworkState::DefaultRouteInterface6(text), "eth1");
}

TEST(NetworkStateTest, ClassifiesByRouteInterfaceAndItsState) {
    EXPECT_EQ(NetworkState::Classify("eth0", true), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(NetworkState::Classify("wwan0", true), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(NetworkState::Classify("eth0", false), NetworkReachability::NotReachable)
        << "a route through an interface that is down or has no address does not count";
    EXPECT_EQ(NetworkState::Classify(std::nullopt, true), NetworkReachability::NotReachable);
}

TEST(NetworkStateTest, LoopbackAndUnknownInterfacesAreNotUsable) {
    EXPECT_FALSE(NetworkState::IsUsableInterface("lo"));
    EXPECT_FALSE(NetworkState::IsUsableInterface("pw-none0"));
    // Linux allows 15 characters in an interface name and this one has 36, so it must be refused
    // and not cut to fit.
    EXPECT_FALSE(NetworkState::IsUsableInterface("a-name-longer-than-the-kernel-allows"));
}

}  // namespace
