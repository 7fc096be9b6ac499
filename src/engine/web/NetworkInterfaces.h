#pragma once
// The machine's network interfaces as its own interface list (getifaddrs) gives them, and the
// reachability they add up to.

#include "engine/web/NetworkReachability.h"

#include <string>
#include <vector>

namespace engine {

struct NetworkInterface {
    std::string name;
    bool up = false;         // switched on (IFF_UP)
    bool running = false;    // its link works (IFF_RUNNING): a cable, a radio, a tunnel's other end
    bool loopback = false;   // IFF_LOOPBACK
    bool hasAddress = false; // holds an IPv4 or IPv6 address beyond its own link
};

class NetworkInterfaces {
public:
    // One entry per interface, as the system lists them now; empty when the list cannot be read.
    static std::vector<NetworkInterface> List();
    // The local network when an interface other than loopback is up, running and holds an address;
    // else not reachable. A desktop has no carrier network to tell apart.
    static NetworkReachability ReachabilityOf(const std::vector<NetworkInterface>& interfaces);
};

} // namespace engine
