#include "engine/web/NetworkInterfaces.h"

#include "engine/core/Log.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// An IPv4 or IPv6 address that reaches beyond the interface's own link. Every working link gets an
// IPv6 link-local address by itself, and a failed DHCP leaves an IPv4 one, so those do not count.
bool IsRoutableAddress(const sockaddr* address) {
    if (!address) return false;
    if (address->sa_family == AF_INET) {
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(ipv4->sin_addr.s_addr) & 0xFFFF0000u) != 0xA9FE0000u; // 169.254.0.0/16
    }
    if (address->sa_family == AF_INET6) {
        const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(address);
        return !IN6_IS_ADDR_LINKLOCAL(&ipv6->sin6_addr);
    }
    return false;
}

} // namespace

std::vector<NetworkInterface> NetworkInterfaces::List() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::Warning("The machine's network interfaces cannot be read: ", std::strerror(errno));
        return {};
    }
    // The list has an entry per address (and one per link), so an interface may come several times.
    std::vector<NetworkInterface> interfaces;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name) continue;
        auto it = std::find_if(interfaces.begin(), interfaces.end(),
                               [&](const NetworkInterface& known) { return known.name == entry->ifa_name; });
        if (it == interfaces.end()) it = interfaces.insert(interfaces.end(), {entry->ifa_name});
        it->up = it->up || (entry->ifa_flags & IFF_UP) != 0;
        it->running = it->running || (entry->ifa_flags & IFF_RUNNING) != 0;
        it->loopback = it->loopback || (entry->ifa_flags & IFF_LOOPBACK) != 0;
        it->hasAddress = it->hasAddress || IsRoutableAddress(entry->ifa_addr);
    }
    freeifaddrs(list);
    return interfaces;
}

NetworkReachability NetworkInterfaces::ReachabilityOf(const std::vector<NetworkInterface>& interfaces) {
    const bool connected = std::any_of(interfaces.begin(), interfaces.end(), [](const NetworkInterface& i) {
        return i.up && i.running && !i.loopback && i.hasAddress;
    });
    return connected ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

} // namespace engine
