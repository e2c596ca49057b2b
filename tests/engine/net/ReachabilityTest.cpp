// Reachability: the forced value, the decision over route tables, and the live probe.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/Reachability.h"

namespace engine {
namespace {

using Net = Reachability::NetworkReachability;

// What the live calls answer depends on the machine running the test, so they can be held only to
// this: the value is one of the three enumerators.
bool IsKnownValue(Net value) {
    return value == Net::NotReachable || value == Net::ReachableViaCarrierDataNetwork ||
           value == Net::ReachableViaLocalAreaNetwork;
}

class ReachabilityTest : public ::testing::Test {
protected:
    // The override is static and outlives a test, so it is cleared here rather than in the test
    // bodies. TearDown also runs after a failed assertion, which keeps a forced value from leaking
    // into the next test.
    void TearDown() override { Reachability::SetOverride(std::nullopt); }
};

TEST_F(ReachabilityTest, OverrideWinsUntilCleared) {
    // Three different forced values are needed: on a given machine one of them may equal the real
    // answer and would pass even if the override were ignored.
    for (Net forced : {Net::NotReachable, Net::ReachableViaCarrierDataNetwork,
                       Net::ReachableViaLocalAreaNetwork}) {
        Reachability::SetOverride(forced);
        EXPECT_EQ(Reachability::internetReachability(), forced) << Reachability::Name(forced);
        // Asking twice shows that reading the override does not use it up.
        EXPECT_EQ(Reachability::internetReachability(), forced) << "still forced on a second ask";
    }
    // nullopt hands the decision back to the machine, so the check loosens from an exact value to
    // a known one.
    Reachability::SetOverride(std::nullopt);
    EXPECT_TRUE(IsKnownValue(Reachability::internetReachability()));
}

TEST_F(ReachabilityTest, LiveProbeAnswersRepeatedly) {
    // The two halves are called by hand first, reading the machine and then deciding, before the
    // combined call is repeated below.
    Reachability::Snapshot snapshot = Reachability::ReadSnapshot();
    EXPECT_TRUE(IsKnownValue(Reachability::Classify(snapshot)));
    // ASSERT leaves the test at the first bad answer instead of reporting up to a hundred of them.
    for (int frame = 0; frame < 100; ++frame) {
        ASSERT_TRUE(IsKnownValue(Reachability::internetReachability()));
    }
}

// Route tables in the kernel's own layout.
const std::string kV4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Builds one tab-separated row in the column order of kV4Header. The gateway and the counters are
// fixed; the cases vary interface, destination, flags and mask. Addresses are hex with the bytes
// back to front, so the mask 00FFFFFF is 24 bits wide, not 8.
std::string V4Route(const std::string& iface, const char* destination, const char* flags,
                    const char* mask) {
    return iface + "\t" + destination + "\t010200C0\t" + flags + "\t0\t0\t0\t" + mask +
           "\t0\t0\t0\n";
}

// A default route needs both a zero destination and a zero mask. In the flags 0003, bit 1 marks
// the route as up and bit 2 as going through a gateway.
std::string V4Default(const std::string& iface) {
    return V4Route(iface, "00000000", "0003", "00000000");
}

// The IPv6 table is separated by spaces, has no header line and names the interface last. The
// prefix length is hex: 40 means 64 bits.
std::string V6Route(const std::string& iface, const char* destination, const char* prefix,
                    const char* flags) {
    return std::string(destination) + " " + prefix +
           " 00000000000000000000000000000000 00 fd000000000000000000000000000001 00000400 "
           "00000002 00000000 " +
           flags + "     " + iface + "\n";
}

// All 32 hex digits are zero, which makes a default route only together with prefix length 00.
constexpr const char* kV6Any = "00000000000000000000000000000000";

// globalIpv6 is false for an interface that has no IPv6 address or just a link-local one. The
// loopback flag is left alone here; Loopback() sets it afterwards.
Reachability::Interface Up(const std::string& name, bool ipv4, bool globalIpv6,
                           bool cellular = false) {
    Reachability::Interface entry;
    entry.name = name;
    entry.upAndRunning = true;
    entry.hasIPv4 = ipv4;
    entry.hasGlobalIPv6 = globalIpv6;
    entry.cellular = cellular;
    return entry;
}

// Up and with an IPv4 address, so the loopback flag alone must rule it out.
Reachability::Interface Loopback() {
    Reachability::Interface entry = Up("lo", true, false);
    entry.loopback = true;
    return entry;
}

// Keeps both kinds of address, so being down is the one reason left to reject it.
Reachability::Interface Down(const std::string& name) {
    Reachability::Interface entry = Up(name, true, true);
    entry.upAndRunning = false;
    return entry;
}

// One row of the decision table. The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct ClassifyCase {
    const char* name;
    std::string v4;
    std::string v6;
    std::vector<Reachability::Interface> interfaces;
    Net expected;
    // False stands for route tables that could not be read, which is different from tables that
    // hold no default route. It comes last so that rows can leave it out.
    bool routesKnown = true;
};

class ReachabilityClassifyTest : public ::testing::TestWithParam<ClassifyCase> {};

// The snapshot is filled entirely from the row, so the result does not depend on the network of
// the machine running the test.
TEST_P(ReachabilityClassifyTest, DecidesFromInterfacesAndDefaultRoutes) {
    const ClassifyCase& c = GetParam();
    Reachability::Snapshot snapshot;
    snapshot.routesKnown = c.routesKnown;
    snapshot.ipv4Routes = c.v4;
    snapshot.ipv6Routes = c.v6;
    snapshot.interfaces = c.interfaces;
    EXPECT_EQ(Reachability::Classify(snapshot), c.expected)
        << "got " << Reachability::Name(Reachability::Classify(snapshot));
}

// Most rejecting rows differ from a reachable one in a single point. The narrow mask 00000080 is
// one bit wide, so its zero destination covers half the address space and is no default. Flags
// 0002 lack the up bit and 0201 carries the reject bit. In WifiPreferredOverModem the modem comes
// first in both lists and still loses, so order does not decide. With routesKnown false, a usable
// interface is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReachabilityClassifyTest,
    ::testing::Values(
        ClassifyCase{
            "Ipv4DefaultOnEthernet",
            kV4Header + V4Default("eth0") + V4Route("eth0", "000200C0", "0001", "00FFFFFF"),
            "",
            {Loopback(), Up("eth0", true, false)},
            Net::ReachableViaLocalAreaNetwork},
        ClassifyCase{"OnlyASubnetRoute",
                     kV4Header + V4Route("eth0", "000200C0", "0001", "00FFFFFF"),
                     "",
                     {Loopback(), Up("eth0", true, true)},
                     Net::NotReachable},
        ClassifyCase{"ZeroDestinationButNarrowMask",
                     kV4Header + V4Route("tun0", "00000000", "0003", "00000080"),
                     "",
                     {Up("tun0", true, false)},
                     Net::NotReachable},
        ClassifyCase{"DefaultRouteNotUp",
                     kV4Header + V4Route("eth0", "00000000", "0002", "00000000"),
                     "",
                     {Up("eth0", true, false)},
                     Net::NotReachable},
        ClassifyCase{"DefaultRouteRejects",
                     kV4Header + V4Route("eth0", "00000000", "0201", "00000000"),
                     "",
                     {Up("eth0", true, false)},
                     Net::NotReachable},
        ClassifyCase{
            "InterfaceDown", kV4Header + V4Default("eth0"), "", {Down("eth0")}, Net::NotReachable},
        ClassifyCase{"DefaultOnLoopbackOnly",
                     kV4Header + V4Default("lo"),
                     "",
                     {Loopback()},
                     Net::NotReachable},
        ClassifyCase{"DefaultThroughAnotherInterface",
                     kV4Header + V4Default("eth1"),
                     "",
                     {Up("eth0", true, false)},
                     Net::NotReachable},
        ClassifyCase{"Ipv4RouteButOnlyIpv6Address",
                     kV4Header + V4Default("eth0"),
                     "",
                     {Up("eth0", false, true)},
                     Net::NotReachable},
        ClassifyCase{"Ipv6Default",
                     kV4Header,
                     V6Route("eth0", kV6Any, "00", "00000003"),
                     {Up("eth0", false, true)},
                     Net::ReachableViaLocalAreaNetwork},
        ClassifyCase{"Ipv6DefaultWithLinkLocalOnly",
                     kV4Header,
                     V6Route("eth0", kV6Any, "00", "00000003"),
                     {Up("eth0", true, false)},
                     Net::NotReachable},
        ClassifyCase{"Ipv6UnreachableDefaultOnLoopback",
                     kV4Header,
                     V6Route("lo", kV6Any, "00", "00200200") +
                         V6Route("eth0", "fd000000000000000000000000000000", "40", "00000001"),
                     {Loopback(), Up("eth0", false, true)},
                     Net::NotReachable},
        ClassifyCase{"CellularModem",
                     kV4Header + V4Default("wwan0"),
                     "",
                     {Up("wwan0", true, false, true)},
                     Net::ReachableViaCarrierDataNetwork},
        ClassifyCase{"WifiPreferredOverModem",
                     kV4Header + V4Default("wwan0") + V4Default("wlan0"),
                     "",
                     {Up("wwan0", true, false, true), Up("wlan0", true, false)},
                     Net::ReachableViaLocalAreaNetwork},
        ClassifyCase{"GarbageLinesAreSkipped",
                     kV4Header + "eth0 zz\n\n" + "eth0\tGGGGGGGG\t0\t0003\t0\t0\t0\t00000000\n" +
                         V4Default("eth0"),
                     "not a route line\n",
                     {Up("eth0", true, false)},
                     Net::ReachableViaLocalAreaNetwork},
        ClassifyCase{"NoRouteTablesAnyUsableInterface",
                     "",
                     "",
                     {Loopback(), Up("eth0", true, false)},
                     Net::ReachableViaLocalAreaNetwork,
                     false},
        ClassifyCase{"NoRouteTablesLoopbackOnly",
                     "",
                     "",
                     {Loopback(), Down("eth0")},
                     Net::NotReachable,
                     false},
        ClassifyCase{"NothingAtAll", "", "", {}, Net::NotReachable}),
    [](const ::testing::TestParamInfo<ClassifyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
