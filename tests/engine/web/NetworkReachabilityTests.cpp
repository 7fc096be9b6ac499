#include "engine/core/StaticState.h"
#include "engine/web/NetworkInterfaces.h"
#include "engine/web/Web.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

using namespace engine;

namespace {

TEST(NetworkReachabilityOf, OnlyAWorkingInterfaceOtherThanLoopbackWithAnAddressCounts) {
    const NetworkInterface lo{"lo", true, true, true, true};
    struct Case {
        const char* name;
        std::vector<NetworkInterface> interfaces;
        NetworkReachability reachability;
    };
    const Case cases[] = {
        {"no interfaces", {}, NetworkReachability::NotReachable},
        {"loopback only", {lo}, NetworkReachability::NotReachable},
        {"a wired link",
         {lo, {"eth0", true, true, false, true}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"a tunnel", {{"tun0", true, true, false, true}}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"the cable out", {lo, {"eth0", true, false, false, true}}, NetworkReachability::NotReachable},
        {"switched off", {lo, {"eth0", false, false, false, true}}, NetworkReachability::NotReachable},
        {"no address yet", {lo, {"wlan0", true, true, false, false}}, NetworkReachability::NotReachable},
        {"one of two works",
         {{"eth0", true, false, false, true}, {"wlan0", true, true, false, true}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkInterfaces::ReachabilityOf(c.interfaces), c.reachability) << c.name;
}

// The machine's own answer, in a child process with a network of its own: a new network namespace
// starts with nothing but a loopback interface that is down.
class MachineReachability : public ::testing::Test {
protected:
    static constexpr int Skipped = 77;

    void SetUp() override {
        StaticState::ResetAll();
        Web::SetReachability(std::nullopt);
    }
    void TearDown() override { StaticState::ResetAll(); }

    // `body`'s answer (0 for as expected) from inside the child; Skipped when the system lets this
    // process make no network of its own, or no tap device.
    static int InOwnNetwork(const std::function<int()>& body) {
        const pid_t pid = fork();
        if (pid == 0) {
            if (unshare(CLONE_NEWNET) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) _exit(Skipped);
            _exit(body());
        }
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static bool SwitchOn(const char* name) {
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        ifreq request{};
        std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
        bool done = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
        done = done && ioctl(fd, SIOCSIFFLAGS, &request) == 0;
        close(fd);
        return done;
    }
    static bool GiveAddress(const char* name, const char* ip) {
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        ifreq request{};
        std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, ip, &address.sin_addr);
        std::memcpy(&request.ifr_addr, &address, sizeof address);
        const bool done = ioctl(fd, SIOCSIFADDR, &request) == 0;
        close(fd);
        return done;
    }
    // Waits until the system lists `name` as running with an IPv6 address, which the link gets by
    // itself a moment after it starts working.
    static bool WorksWithLinkAddress(const char* name) {
        for (int i = 0; i < 300; ++i) {
            ifaddrs* list = nullptr;
            bool running = false;
            bool linkAddress = false;
            if (getifaddrs(&list) == 0) {
                for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
                    if (!entry->ifa_name || std::strcmp(entry->ifa_name, name) != 0) continue;
                    running = running || (entry->ifa_flags & IFF_RUNNING) != 0;
                    linkAddress = linkAddress || (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET6);
                }
                freeifaddrs(list);
            }
            if (running && linkAddress) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // The link state follows a moment after a change.
    static bool Becomes(NetworkReachability expected) {
        for (int i = 0; i < 300; ++i) {
            if (Web::Reachability() == expected) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(MachineReachability, LoopbackAloneIsNoNetwork) {
    const int answer = InOwnNetwork([] {
        if (Web::Reachability() != NetworkReachability::NotReachable) return 1;
        if (!SwitchOn("lo")) return 2;
        if (NetworkInterfaces::List().empty()) return 3;
        return Web::Reachability() == NetworkReachability::NotReachable ? 0 : 4;
    });
    if (answer == Skipped) GTEST_SKIP() << "no network namespace for this process";
    EXPECT_EQ(answer, 0);
}

TEST_F(MachineReachability, AWorkingInterfaceWithAnAddressIsTheLocalNetworkWhileItLasts) {
    const int answer = InOwnNetwork([] {
        SwitchOn("lo");
        // A tap device's link works while its file stays open.
        const int tap = open("/dev/net/tun", O_RDWR);
        if (tap < 0) return Skipped;
        ifreq request{};
        request.ifr_flags = IFF_TAP | IFF_NO_PI;
        std::strncpy(request.ifr_name, "webrope0", IFNAMSIZ - 1);
        if (ioctl(tap, TUNSETIFF, &request) != 0) return Skipped;
        if (!SwitchOn("webrope0")) return 1;
        // Up and working, with nothing but the IPv6 address of its own link.
        if (!WorksWithLinkAddress("webrope0")) return 2;
        if (Web::Reachability() != NetworkReachability::NotReachable) return 3;
        if (!GiveAddress("webrope0", "169.254.7.7")) return 4;
        if (Web::Reachability() != NetworkReachability::NotReachable) return 5; // what a failed DHCP leaves
        if (!GiveAddress("webrope0", "10.77.0.1")) return 6;
        if (Web::Reachability() != NetworkReachability::ReachableViaLocalAreaNetwork) return 7;
        // A setting still wins over the machine.
        Web::SetReachability(NetworkReachability::NotReachable);
        if (Web::Reachability() != NetworkReachability::NotReachable) return 8;
        Web::SetReachability(std::nullopt);
        close(tap); // the device goes with its file
        return Becomes(NetworkReachability::NotReachable) ? 0 : 9;
    });
    if (answer == Skipped) GTEST_SKIP() << "no network namespace or tap device for this process";
    EXPECT_EQ(answer, 0);
}

} // namespace
