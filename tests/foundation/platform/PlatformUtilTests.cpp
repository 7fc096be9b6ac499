/*
 * The tests cover screen density, the direct VPN query and the opening of the system settings,
 * using a simulated screen and platform. Values are set on the simulation first, then the utility
 * is called and its result or the recorded activity is compared. No state of the utility's own is
 * involved, so nothing is reset between calls.
 */
#include "foundation/platform/PlatformUtil.h"

#include "foundation/FoundationServicesFixture.h"

#include <cmath>
#include <limits>

namespace {

class PlatformUtilTest : public FoundationServicesFixture {};

// A density of 240 gives 240 / 160 = 1.5. Zero, negative, not-a-number and infinite values all
// fall back to 1, so a caller never multiplies a size by an unusable scale.
TEST_F(PlatformUtilTest, DeviceScaleIsDpiOver160AndOneWhenNoDpiIsReported) {
    struct Case {
        float dpi;
        float scale;
    };
    const Case cases[] = {
        {160.0f, 1.0f},
        {320.0f, 2.0f},
        {480.0f, 3.0f},
        {240.0f, 1.5f},
        {0.0f, 1.0f},
        {-1.0f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PlatformUtil::DeviceScaleForDpi(c.dpi), c.scale) << c.dpi;
}

// The scale keeps the fraction, 401.7 / 160 being about 2.51, while the whole-number density is
// cut to 401, not rounded to 402.
TEST_F(PlatformUtilTest, ScaleAndDpiReadTheScreen) {
    engine::Screen::SetDpi(401.7f);
    EXPECT_FLOAT_EQ(PlatformUtil::GetDeviceScale(), 401.7f / 160.0f);
    EXPECT_EQ(PlatformUtil::getDpi(), 401);
}

// Two calls make two platform checks: this query remembers nothing, unlike the guard, which limits
// how often it asks.
TEST_F(PlatformUtilTest, VpnTestCallsTheDeviceUtilityClass) {
    EXPECT_FALSE(PlatformUtil::IsVpnActive());
    sdk::DeviceUtility::SetVpnActive(true);
    EXPECT_TRUE(PlatformUtil::IsVpnActive());
    EXPECT_EQ(sdk::DeviceUtility::VpnChecks(), 2);
}

// The app is named by its package id after "package:", read when the call is made, so the id has
// to be set first.
TEST_F(PlatformUtilTest, OpenAppSettingsStartsTheSettingsForThisApp) {
    engine::AppInfo::SetPackageId("com.webrope.game");
    PlatformUtil::OpenAppSettings();
    const auto started = sdk::PlatformBridge::StartedActivities();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].action, "android.settings.SETTINGS");
    EXPECT_EQ(started[0].data, "package:com.webrope.game");
    EXPECT_EQ(started[0].categories, std::vector<std::string>{"android.intent.category.DEFAULT"});
    EXPECT_EQ(started[0].flags, 0x10000000);
}

// The simulated device has no handler for the action. The failure ends in an error in the log, and
// nothing is recorded as started.
TEST_F(PlatformUtilTest, OpenAppSettingsFailureIsLoggedOnly) {
    sdk::DeviceScenario device;
    device.unhandledActions.insert("android.settings.SETTINGS");
    sdk::PlatformBridge::SetDevice(device);
    PlatformUtil::OpenAppSettings();
    EXPECT_TRUE(log.Contains("could not open the app settings", engine::LogLevel::Error));
    EXPECT_TRUE(sdk::PlatformBridge::StartedActivities().empty());
}

} // namespace
