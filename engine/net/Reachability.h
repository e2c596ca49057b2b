#pragma once
// Whether this machine could reach the internet right now, and over what kind of link.
//
// The probe looks at the network interfaces (getifaddrs) and the default routes of the kernel
// (/proc/net/route, /proc/net/ipv6_route): an interface that is up and running, not loopback,
// with an address of a family that has a default route through it, counts as a way out; a
// WWAN modem counts as the carrier data network. The result is cached for about a second of
// real time, so asking every frame is cheap. It says nothing about whether a given server
// answers: use a WebRequest for that. Settings and tests can force the answer with SetOverride.

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Reachability {
public:
    // How the internet can be reached, if at all.
    enum class NetworkReachability {
        NotReachable,
        ReachableViaCarrierDataNetwork,
        ReachableViaLocalAreaNetwork,
    };

    // The forced value when one is set, else the probe result (at most about a second old).
    static NetworkReachability internetReachability();
    // Forces internetReachability() to value; std::nullopt returns to probing the machine.
    static void SetOverride(std::optional<NetworkReachability> value);

    // One network interface as the probe sees it.
    struct Interface {
        std::string name;
        bool upAndRunning = false;
        bool loopback = false;
        bool hasIPv4 = false;
        bool hasGlobalIPv6 = false;  // an IPv6 address that is neither link-local nor loopback
        bool cellular = false;       // a WWAN modem
    };
    // Everything the probe reads from the system.
    struct Snapshot {
        bool routesKnown = false;  // false when neither route table could be read
        std::string ipv4Routes;    // text of /proc/net/route
        std::string ipv6Routes;    // text of /proc/net/ipv6_route
        std::vector<Interface> interfaces;
        std::string interfaceError;  // why the interfaces could not be listed, empty if they were
    };

    // Reads the interfaces and route tables of this machine; unreadable parts are left empty.
    static Snapshot ReadSnapshot();
    // Decides reachability from a snapshot. Without route tables, any usable interface counts.
    static NetworkReachability Classify(const Snapshot& snapshot);
    // "NotReachable", "ReachableViaCarrierDataNetwork" or "ReachableViaLocalAreaNetwork".
    static const char* Name(NetworkReachability value);
};

}  // namespace engine
