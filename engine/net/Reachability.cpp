/*
 * Decides whether the machine has a way to the internet by reading kernel tables, without sending
 * any traffic. ReadSnapshot gathers the route tables and interfaces, and Classify reduces them to
 * one value using nothing but that snapshot. internetReachability joins the two, with a
 * short-lived cache and an optional forced value in front. That shared state sits behind one
 * mutex, while the parsing helpers keep no state.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
// Callers may ask every frame; this bounds how often the files and interfaces are read again.
constexpr auto kProbeLifetime = std::chrono::seconds(1);

// Route flags from <linux/route.h>.
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// The mutex guards every other field. probedAt means something only while cached holds a value,
// and the warned flags are never reset, so each warning is logged once per process.
struct ProbeState {
    std::mutex mutex;
    std::optional<Reachability::NetworkReachability> forced;
    std::optional<Reachability::NetworkReachability> cached;
    Clock::time_point probedAt;
    bool warnedNoRoutes = false;
    bool warnedNoInterfaces = false;
};

ProbeState& State() {
    static ProbeState state;
    return state;
}

// An empty file still succeeds with empty text, so a readable table without routes differs from an
// unreadable one.
bool ReadFile(const char* path, std::string& text) {
    std::ifstream file(path);
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

// Accepts a field only if strtoul consumes all of it without overflow. Sixteen digits are the most
// a 64-bit value can need.
bool ParseHex(const std::string& field, unsigned long& value) {
    if (field.empty() || field.size() > 16) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoul(field.c_str(), &end, 16);
    return errno == 0 && end == field.c_str() + field.size();
}

bool AllZero(const std::string& hex) {
    return !hex.empty() && hex.find_first_not_of('0') == std::string::npos;
}

// Interfaces that carry a usable default route in an /proc/net/route table.
// Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the first line is a header.
std::vector<std::string> Ipv4DefaultRoutes(const std::string& table) {
    std::vector<std::string> names;
    std::istringstream lines(table);
    std::string line;
    // Drops the header line, which would otherwise be parsed as a route.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flagsText, refCount, use, metric, mask;
        if (!(fields >> iface >> destination >> gateway >> flagsText >> refCount >> use >> metric >>
              mask))
            continue;
        unsigned long flags = 0;
        // A default route has both destination and mask zero. Testing the mask too keeps out a
        // narrower route that merely starts at address zero.
        if (destination.size() != 8 || !AllZero(destination) || mask.size() != 8 ||
            !AllZero(mask) || !ParseHex(flagsText, flags))
            continue;
        // Flags 0003 pass, since the up bit is set and the reject bit is not; 0201 is up but
        // rejects traffic, so it is skipped.
        if ((flags & kRouteUp) && !(flags & kRouteReject)) names.push_back(iface);
    }
    return names;
}

// The same for /proc/net/ipv6_route. Columns: destination, prefix length, source, source prefix
// length, next hop, metric, reference count, use count, flags, interface; no header line.
std::vector<std::string> Ipv6DefaultRoutes(const std::string& table) {
    std::vector<std::string> names;
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCount, use,
            flagsText, iface;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >>
              refCount >> use >> flagsText >> iface))
            continue;
        unsigned long flags = 0;
        // Here the prefix length plays the part of the mask: 32 zero digits with prefix 00 match
        // every address, while prefix 08 would not.
        if (destination.size() != 32 || !AllZero(destination) || !AllZero(prefix) ||
            !ParseHex(flagsText, flags))
            continue;
        if ((flags & kRouteUp) && !(flags & kRouteReject)) names.push_back(iface);
    }
    return names;
}

// Tries well-known modem name prefixes first, then the device type the kernel reports. An
// unreadable uevent file counts as not cellular.
bool LooksCellular(const std::string& name) {
    for (const char* prefix : {"wwan", "rmnet", "ccmni"}) {
        if (name.rfind(prefix, 0) == 0) return true;
    }
    std::string uevent;
    // A slash in the name would change which path is opened, so such names are not looked up.
    if (name.find('/') == std::string::npos &&
        ReadFile(("/sys/class/net/" + name + "/uevent").c_str(), uevent)) {
        return uevent.find("DEVTYPE=wwan") != std::string::npos;
    }
    return false;
}

// Finds or appends the entry for a name. The reference lasts only until the next append, which may
// move the vector's elements.
Reachability::Interface& InterfaceNamed(std::vector<Reachability::Interface>& list,
                                        const std::string& name) {
    for (auto& entry : list) {
        if (entry.name == name) return entry;
    }
    list.push_back({});
    list.back().name = name;
    return list.back();
}

}  // namespace

const char* Reachability::Name(NetworkReachability value) {
    switch (value) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enumerators, for instance one made by a cast.
    return "NotReachable";
}

Reachability::Snapshot Reachability::ReadSnapshot() {
    Snapshot snapshot;
    bool haveV4 = ReadFile("/proc/net/route", snapshot.ipv4Routes);
    bool haveV6 = ReadFile("/proc/net/ipv6_route", snapshot.ipv6Routes);
    // One readable table is enough, so a machine without IPv6 still has its routes judged.
    snapshot.routesKnown = haveV4 || haveV6;

    ifaddrs* list = nullptr;
    // On failure the interface list stays empty, which Classify turns into NotReachable.
    if (getifaddrs(&list) != 0) {
        snapshot.interfaceError = std::strerror(errno);
        return snapshot;
    }
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name) continue;
        // getifaddrs lists an interface once per address, so entries with the same name are merged
        // and the address flags accumulate.
        Interface& found = InterfaceNamed(snapshot.interfaces, entry->ifa_name);
        found.upAndRunning = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        found.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        // An entry may carry no address; its up and loopback flags have been recorded by then.
        if (!entry->ifa_addr) continue;
        if (entry->ifa_addr->sa_family == AF_INET) {
            found.hasIPv4 = true;
        } else if (entry->ifa_addr->sa_family == AF_INET6) {
            const in6_addr& address = reinterpret_cast<sockaddr_in6*>(entry->ifa_addr)->sin6_addr;
            // Link-local addresses exist without any router, so they say nothing about a way out.
            if (!IN6_IS_ADDR_LINKLOCAL(&address) && !IN6_IS_ADDR_LOOPBACK(&address))
                found.hasGlobalIPv6 = true;
        }
    }
    freeifaddrs(list);
    // Done after merging, so the uevent file is read at most once per interface rather than once
    // per address.
    for (Interface& entry : snapshot.interfaces) entry.cellular = LooksCellular(entry.name);
    return snapshot;
}

Reachability::NetworkReachability Reachability::Classify(const Snapshot& snapshot) {
    std::vector<std::string> v4 = Ipv4DefaultRoutes(snapshot.ipv4Routes);
    std::vector<std::string> v6 = Ipv6DefaultRoutes(snapshot.ipv6Routes);
    auto routed = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };

    bool viaCarrier = false;
    for (const Interface& entry : snapshot.interfaces) {
        if (!entry.upAndRunning || entry.loopback) continue;
        // A way out needs an address of a family whose default route leaves through it.
        bool wayOut = snapshot.routesKnown ? (entry.hasIPv4 && routed(v4, entry.name)) ||
                                                 (entry.hasGlobalIPv6 && routed(v6, entry.name))
                                           : entry.hasIPv4 || entry.hasGlobalIPv6;
        // With unknown routes, an address alone was enough to get past this test.
        if (!wayOut) continue;
        // A local network wins at once, whatever the list order: with wwan0 and eth0 both routed,
        // the answer is the local network. Carrier is only remembered until the loop ends.
        if (!entry.cellular) return NetworkReachability::ReachableViaLocalAreaNetwork;
        viaCarrier = true;
    }
    return viaCarrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                      : NetworkReachability::NotReachable;
}

Reachability::NetworkReachability Reachability::internetReachability() {
    ProbeState& state = State();
    // Held during the probe as well, so simultaneous callers wait and then share one result.
    std::lock_guard lock(state.mutex);
    if (state.forced) return *state.forced;
    Clock::time_point now = Clock::now();
    // The comparison is strict: a probe at 10.0 s serves a call at 10.9 s, but one at 11.0 s
    // probes again.
    if (state.cached && now - state.probedAt < kProbeLifetime) return *state.cached;

    Snapshot snapshot = ReadSnapshot();
    if (!snapshot.routesKnown && !state.warnedNoRoutes) {
        state.warnedNoRoutes = true;
        Log::Error(
            "Reachability: cannot read /proc/net/route or /proc/net/ipv6_route; any interface "
            "that is up counts as a way out");
    }
    if (!snapshot.interfaceError.empty() && !state.warnedNoInterfaces) {
        state.warnedNoInterfaces = true;
        Log::Error("Reachability: cannot list network interfaces: " + snapshot.interfaceError);
    }
    NetworkReachability value = Classify(snapshot);
    // Logs the first result and later changes, not every probe.
    if (!state.cached || *state.cached != value) {
        Log::Info(std::string("Reachability: ") + Name(value));
    }
    state.cached = value;
    state.probedAt = now;
    return value;
}

void Reachability::SetOverride(std::optional<NetworkReachability> value) {
    ProbeState& state = State();
    std::lock_guard lock(state.mutex);
    state.forced = value;
    state.cached.reset();  // probe afresh once the override is lifted
    if (value)
        Log::Info(std::string("Reachability: forced to ") + Name(*value));
    else
        Log::Info("Reachability: override cleared, probing the machine");
}

}  // namespace engine
