/*
 * Covers the bridge's static fields, its permission prompts and the way a simulated device can cut
 * off the network. A test describes a device, hands it to SetDevice and then asks the bridge.
 * Permission answers do not arrive inside the call but through the main-thread queue, which the
 * Request helper drains. Bridge, queue and reachability are static state, so they are cleared
 * around the tests that use them.
 */
#include "sdk/platform/PlatformBridge.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/StaticState.h"
#include "engine/web/Web.h"

#include <gtest/gtest.h>

#include <optional>

using sdk::PermissionResult;
using sdk::PlatformBridge;

namespace {

constexpr const char* Notifications = "android.permission.POST_NOTIFICATIONS";

class PlatformBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A callback left in the queue by another test would otherwise run during this one's
        // Drain.
        engine::MainThread::Clear();
        PlatformBridge::Reset();
    }
    void TearDown() override {
        PlatformBridge::Reset();
        engine::MainThread::Clear();
    }
    // Asks once and returns the answer, or nothing if none came. The callback writes to a local by
    // reference, so the queue has to be drained before returning.
    static std::optional<PermissionResult> Request() {
        std::optional<PermissionResult> answer;
        PlatformBridge::RequestPermission(Notifications, [&](PermissionResult r) { answer = r; });
        EXPECT_FALSE(answer) << "the answer comes through the main-thread queue";
        engine::MainThread::Drain();
        return answer;
    }
};

TEST_F(PlatformBridgeTest, ReportsTheDevicesApiLevel) {
    sdk::DeviceScenario device;
    device.apiLevel = 31;
    PlatformBridge::SetDevice(device);
    EXPECT_EQ(PlatformBridge::GetStaticInt("android.os.Build$VERSION", "SDK_INT"), std::optional<int>(31));
}

TEST_F(PlatformBridgeTest, UnknownFieldIsNoneWithAnErrorNamingIt) {
    engine::LogCapture log;
    EXPECT_EQ(PlatformBridge::GetStaticInt("android.os.Build$VERSION", "SDK_LEVEL"), std::nullopt);
    EXPECT_TRUE(log.Contains("SDK_LEVEL", engine::LogLevel::Error));
    // Setting a field is enough to make it readable, even for a class the bridge did not know
    // before.
    PlatformBridge::SetStaticInt("com.example.Device", "FLAG", 2);
    EXPECT_EQ(PlatformBridge::GetStaticInt("com.example.Device", "FLAG"), std::optional<int>(2));
}

TEST_F(PlatformBridgeTest, AnswersFollowTheScenarioAndAreRemembered) {
    struct Case {
        PermissionResult answer;
        bool grantedAfter;
        PermissionResult secondAnswer;
        // Total over both requests. A grant is remembered, so the second request shows no prompt
        // and the total stays 1; a plain denial is asked again, which makes 2.
        int promptsAfterSecond;
    };
    const Case cases[] = {
        {PermissionResult::Granted, true, PermissionResult::Granted, 1},
        {PermissionResult::Denied, false, PermissionResult::Denied, 2},
        // The platform stops showing the prompt and answers at once.
        {PermissionResult::DeniedDontAskAgain, false, PermissionResult::DeniedDontAskAgain, 1},
    };
    for (const Case& c : cases) {
        sdk::DeviceScenario device;
        device.answers[Notifications] = c.answer;
        // Replacing the device also drops the remembered answers and prompt counts, so each case
        // starts without the permission and counts from zero.
        PlatformBridge::SetDevice(device);
        EXPECT_FALSE(PlatformBridge::HasPermission(Notifications));
        EXPECT_EQ(Request(), std::optional(c.answer));
        EXPECT_EQ(PlatformBridge::HasPermission(Notifications), c.grantedAfter);
        EXPECT_EQ(Request(), std::optional(c.secondAnswer));
        EXPECT_EQ(PlatformBridge::PromptCount(Notifications), c.promptsAfterSecond);
    }
}

TEST_F(PlatformBridgeTest, PermissionGrantedAtStartIsNeverPrompted) {
    sdk::DeviceScenario device;
    device.grantedPermissions.insert(Notifications);
    // Contradicts the grant on purpose: had the prompt been shown, the request would have come
    // back Denied.
    device.answers[Notifications] = PermissionResult::Denied;
    PlatformBridge::SetDevice(device);
    EXPECT_TRUE(PlatformBridge::HasPermission(Notifications));
    EXPECT_EQ(Request(), std::optional(PermissionResult::Granted));
    EXPECT_EQ(PlatformBridge::PromptCount(Notifications), 0);
}

TEST_F(PlatformBridgeTest, ADeviceForcedOfflineReportsNoNetworkUntilAnotherDeviceReplacesIt) {
    engine::StaticState::ResetAll();
    const engine::NetworkReachability machine = engine::Web::Reachability();
    // An override that differs from offline, so the next check shows that the forced state wins
    // over it.
    engine::Web::SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    sdk::DeviceScenario offline;
    offline.offline = true;
    PlatformBridge::SetDevice(offline);
    EXPECT_EQ(engine::Web::Reachability(), engine::NetworkReachability::NotReachable);
    PlatformBridge::SetDevice({});
    // The carrier override from above does not come back; the value read at the start does.
    EXPECT_EQ(engine::Web::Reachability(), machine) << "the machine answers again";
    engine::StaticState::ResetAll();
}

TEST_F(PlatformBridgeTest, TheScenarioTextCanForceTheDeviceOffline) {
    sdk::DeviceScenario device;
    ASSERT_TRUE(sdk::DeviceScenario::FromJson(R"({"offline": true})", "test", device));
    EXPECT_TRUE(device.offline);
    EXPECT_FALSE(sdk::DeviceScenario{}.offline);
    // A string where a boolean belongs makes the whole read fail.
    EXPECT_FALSE(sdk::DeviceScenario::FromJson(R"({"offline": "yes"})", "test", device));
}

} // namespace
