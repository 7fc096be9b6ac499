/*
 * Places the start-up component in a world and checks what it has set going a few frames later:
 * analytics, push messaging, the remote-config defaults and attribution. Files are written to the
 * data folder before the component is created, since it reads its scenario and the server's values
 * from there. The services are singletons that outlive a test, so the fixture clears their state
 * around each one.
 */
#include "core/remoteconfig/SDKInitializer.h"

#include "core/remoteconfig/RemoteConfigManager.h"
#include "foundation/FoundationServicesFixture.h"
#include "foundation/attribution/MMPManager.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/analytics/MessagingClient.h"

#include <filesystem>
#include <string>

using RerozevavFoundation::MMP::MMPManager;

namespace {

class SDKInitializerTest : public FoundationServicesFixture {
protected:
    void SetUp() override {
        FoundationServicesFixture::SetUp();
        // Attribution is reset before and after each test, so an earlier start cannot make
        // IsStarted true here, nor can this one leak into later tests.
        MMPManager::ResetForTests();
        // The component points the service at the data folder itself; start from an unset one.
        sdk::AnalyticsService::Get().Configure({}, {});
    }
    void TearDown() override {
        MMPManager::ResetForTests();
        FoundationServicesFixture::TearDown();
    }
    void PlaceInitializer() {
        world().CreateObject("SDKInitializer")->AddComponent<SDKInitializer>();
        // Steps enough frames for the component's start-up and the fetch it sets off to finish.
        SettledFrames(4);
    }
    static sdk::AnalyticsService& Service() { return sdk::AnalyticsService::Get(); }
};

TEST_F(SDKInitializerTest, FirstStartRunsAnalyticsDefaultsAndAttribution) {
    WriteDataFile(sdk::AnalyticsService::RemoteConfigFileName, R"({"seconds_sleep_show_ads": 25})");
    PlaceInitializer();
    // SetUp left the service with an empty path, so a match here proves the component supplied the
    // folder itself.
    EXPECT_EQ(Service().DataDir(), std::filesystem::path(dataDir)) << "records go to the app's data folder";
    EXPECT_TRUE(FirebaseManager::Instance().IsInitialized());
    EXPECT_EQ(Service().Messaging().Topics().size(), 2u) << "push messaging starts with the analytics";
    ASSERT_TRUE(RemoteConfigManager::IsRemoteConfigReady());
    EXPECT_EQ(RemoteConfigManager::GetSecondsSleepShowAds(), 25);
    EXPECT_EQ(RemoteConfigManager::GetMinimumLevelShowInterFirstOpen(), 0)
        << "the game's default was handed over";
    EXPECT_TRUE(sdk::AttributionService::Get().IsStarted());
    // The id comes from the default attribution scenario, and it shows up as the analytics user id
    // without the test passing it on.
    EXPECT_EQ(Service().Analytics().UserId(), sdk::AttributionScenario().deviceId)
        << "attribution's device id reaches the analytics manager started before it";
}

TEST_F(SDKInitializerTest, ScenarioInTheDataFolderDrivesTheAnalyticsService) {
    WriteDataFile(SDKInitializer::AnalyticsScenarioFileName, R"({"fetchSucceeds": false})");
    // A valid server value is present on purpose: the getter must still answer 10, which shows
    // that the failed fetch and not a missing file kept the default.
    WriteDataFile(sdk::AnalyticsService::RemoteConfigFileName, R"({"seconds_sleep_show_ads": 25})");
    PlaceInitializer();
    EXPECT_FALSE(Service().Scenario().fetchSucceeds);
    EXPECT_TRUE(FirebaseManager::Instance().IsRemoteConfigFetchError());
    EXPECT_EQ(RemoteConfigManager::GetSecondsSleepShowAds(), 10);
}

TEST_F(SDKInitializerTest, UnreadableScenarioIsLoggedAndTheDefaultOneIsUsed) {
    // The JSON stops after the colon, so parsing fails. The component must log the file's name as
    // an error and carry on with a scenario whose fetch succeeds.
    WriteDataFile(SDKInitializer::AnalyticsScenarioFileName, R"({"fetchSucceeds": )");
    PlaceInitializer();
    EXPECT_TRUE(log.Contains(SDKInitializer::AnalyticsScenarioFileName, engine::LogLevel::Error));
    EXPECT_TRUE(Service().Scenario().fetchSucceeds);
    EXPECT_TRUE(RemoteConfigManager::IsRemoteConfigReady());
}

TEST_F(SDKInitializerTest, NoScenarioFileMeansTheDefaultScenario) {
    PlaceInitializer();
    // A missing file is a normal case, unlike an unreadable one, so the log must not mention it.
    EXPECT_FALSE(log.Contains(SDKInitializer::AnalyticsScenarioFileName));
    EXPECT_TRUE(Service().Scenario().fetchSucceeds);
    EXPECT_TRUE(RemoteConfigManager::IsRemoteConfigReady());
}

} // namespace
