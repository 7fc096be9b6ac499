/*
 * Checks what callers get when they reach the device through the platform bridge: static calls on
 * the utility class, starting activities and building intent addresses. A DeviceScenario passed to
 * SetDevice describes the simulated device, and failures come back as an empty optional or false,
 * with a log entry or an error text. The bridge's state is static, so the fixture resets it before
 * and after a test.
 */
#include "sdk/platform/DeviceUtility.h"
#include "sdk/platform/PlatformBridge.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>

using sdk::DeviceUtility;
using sdk::PlatformBridge;

namespace {

class DeviceUtilityTest : public ::testing::Test {
protected:
    void SetUp() override { PlatformBridge::Reset(); }
    void TearDown() override { PlatformBridge::Reset(); }
};

TEST_F(DeviceUtilityTest, VpnStateComesThroughTheBridgeAndCanChangeWhileRunning) {
    sdk::DeviceScenario device;
    device.vpnActive = true;
    PlatformBridge::SetDevice(device);
    const std::optional<sdk::JavaClass> utility = PlatformBridge::FindClass(DeviceUtility::ClassName);
    ASSERT_TRUE(utility);
    EXPECT_EQ(utility->CallStaticBool("isVpnActive"), std::optional(true));
    DeviceUtility::SetVpnActive(false);
    // The same class handle sees the new state, so callers need not look the class up again.
    EXPECT_EQ(utility->CallStaticBool("isVpnActive"), std::optional(false));
    // The two calls through the handle are counted; setting the state is not.
    EXPECT_EQ(DeviceUtility::VpnChecks(), 2);
}

TEST_F(DeviceUtilityTest, MissingPluginOrMethodIsAnErrorNamingIt) {
    engine::LogCapture log;
    // An empty result, not false, so a call that could not be made is not mistaken for an inactive
    // VPN.
    EXPECT_EQ(PlatformBridge::CallStaticBool(DeviceUtility::ClassName, "isVpnOn"), std::nullopt);
    EXPECT_TRUE(log.Contains("isVpnOn", engine::LogLevel::Error));

    sdk::DeviceScenario device;
    device.deviceUtilityInstalled = false;
    // Active on purpose: even so, the missing class yields no value.
    device.vpnActive = true;
    PlatformBridge::SetDevice(device);
    EXPECT_FALSE(PlatformBridge::FindClass(DeviceUtility::ClassName));
    EXPECT_EQ(PlatformBridge::CallStaticBool(DeviceUtility::ClassName, "isVpnActive"), std::nullopt);
    EXPECT_TRUE(log.Contains(DeviceUtility::ClassName, engine::LogLevel::Error));
}

TEST_F(DeviceUtilityTest, ActivitiesStartUnlessNothingHandlesThem) {
    sdk::Intent intent;
    intent.action = "android.settings.SETTINGS";
    intent.data = sdk::Intent::UriFromParts("package", "com.webrope.game");
    intent.flags = sdk::Intent::FlagActivityNewTask;
    std::string error;
    EXPECT_TRUE(PlatformBridge::StartActivity(intent, &error));
    ASSERT_EQ(PlatformBridge::StartedActivities().size(), 1u);
    EXPECT_EQ(PlatformBridge::StartedActivities()[0].data, "package:com.webrope.game");

    sdk::DeviceScenario device;
    device.unhandledActions.insert("android.settings.SETTINGS");
    PlatformBridge::SetDevice(device);
    EXPECT_FALSE(PlatformBridge::StartActivity(intent, &error));
    EXPECT_NE(error.find("No Activity found"), std::string::npos);

    // Clears the unhandled action, so the next failure is due to the missing activity alone.
    device = {};
    device.hasActivity = false;
    PlatformBridge::SetDevice(device);
    EXPECT_FALSE(PlatformBridge::StartActivity(intent, &error));
    // The start recorded at the top is gone too: the list does not carry over to a replaced
    // device.
    EXPECT_TRUE(PlatformBridge::StartedActivities().empty());
}

TEST_F(DeviceUtilityTest, AddressPartsAreEncoded) {
    EXPECT_EQ(sdk::Intent::UriFromParts("package", "com.web_rope.game-2"), "package:com.web_rope.game-2");
    // The scheme's colon and the fragment's hash stay literal, while the parts are encoded
    // separately: + becomes %2B, a space %20 and / %2F.
    EXPECT_EQ(sdk::Intent::UriFromParts("tel", "+1 555/0", "a b"), "tel:%2B1%20555%2F0#a%20b");
}

} // namespace
