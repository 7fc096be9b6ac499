/*
 * The tests ask whether ads may be shown while moving the wall clock and switching the device's
 * VPN state. Besides the answer they check how often the platform was really queried, which is how
 * a remembered answer is told from a fresh one. The guard keeps its last check and any VPN it has
 * seen between calls, so a test that replays several timelines resets it before each.
 */
#include "foundation/platform/GuardManager.h"

#include "foundation/FoundationServicesFixture.h"
#include "sdk/platform/DeviceUtility.h"

#include <vector>

using RerozevavFoundation::Guardian::GuardManager;
using sdk::DeviceUtility;

namespace {

class GuardManagerTest : public FoundationServicesFixture {
protected:
    static bool Eligible() { return GuardManager::Instance().IsEligibleForAds(); }
};

// One call in a timeline. The advance is relative to the previous step, while the check count is a
// running total for the case.
struct Step {
    double advanceSeconds; // moves the wall clock before the call
    bool vpnActive;        // the device's VPN state at the call
    bool eligible;
    int platformChecks; // the platform's VPN checks so far
};

struct ThrottleCase {
    const char* name;
    std::vector<Step> steps;
};

TEST_F(GuardManagerTest, ThePlatformIsAskedAtMostOnceEveryTenSeconds) {
    // In the second case the VPN is on at 10 s, but the limit has not been passed, so the old
    // answer stands; at 11 s the platform is asked again and ads go off. In the third, ads stay
    // off an hour after the VPN is gone, with no further check.
    const ThrottleCase cases[] = {
        {"two calls 5 s apart", {{0, false, true, 1}, {5, false, true, 1}}},
        {"exactly 10 s is not more than 10 s",
         {{0, false, true, 1}, {10, true, true, 1}, {1, true, false, 2}}},
        {"a VPN once seen keeps ads off without asking again",
         {{0, false, true, 1}, {11, true, false, 2}, {60, false, false, 2}, {3600, false, false, 2}}},
        {"a clock set back an hour checks again", {{0, false, true, 1}, {-3600, true, false, 2}}},
        {"a VPN at the first call", {{0, true, false, 1}, {0, false, false, 1}}},
    };
    for (const ThrottleCase& c : cases) {
        // Both resets are needed: one forgets the last check and its result, the other returns the
        // platform's check counter to zero.
        GuardManager::ResetForTests();
        sdk::PlatformBridge::Reset();
        int index = 0;
        for (const Step& step : c.steps) {
            wallClock().Advance(step.advanceSeconds);
            DeviceUtility::SetVpnActive(step.vpnActive);
            EXPECT_EQ(Eligible(), step.eligible) << c.name << ", step " << index;
            EXPECT_EQ(DeviceUtility::VpnChecks(), step.platformChecks) << c.name << ", step " << index;
            ++index;
        }
    }
}

// The second call comes 30 seconds later, past the ten-second limit, so a count of 0 cannot be put
// down to the throttle.
TEST_F(GuardManagerTest, WithTheGuardOffThePlatformIsNeverAsked) {
    UseSettings(R"({"_isGuardianEnabled": false})");
    DeviceUtility::SetVpnActive(true);
    EXPECT_TRUE(Eligible());
    wallClock().Advance(30);
    EXPECT_TRUE(Eligible());
    EXPECT_EQ(DeviceUtility::VpnChecks(), 0);
}

// No settings are supplied here, so the guard is on through those the fixture brings.
TEST_F(GuardManagerTest, AuthoredSettingsSwitchTheGuardOn) {
    DeviceUtility::SetVpnActive(true);
    EXPECT_FALSE(Eligible());
}

// The device does have a VPN, but the class that would report it is absent. The query then fails
// with an error naming the class, and ads stay allowed.
TEST_F(GuardManagerTest, MissingDeviceUtilityCountsAsNoVpn) {
    sdk::DeviceScenario device;
    device.deviceUtilityInstalled = false;
    device.vpnActive = true;
    sdk::PlatformBridge::SetDevice(device);
    EXPECT_TRUE(Eligible());
    EXPECT_TRUE(log.Contains(DeviceUtility::ClassName, engine::LogLevel::Error));
}

} // namespace
