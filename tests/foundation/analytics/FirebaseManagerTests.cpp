#include "FirebaseManagerFixture.h"

#include "foundation/data/TRXData.h"

#include <thread>

using RerozevavFoundation::Data::TRXData;
using sdk::PermissionResult;
using sdk::PlatformBridge;

namespace {

constexpr const char* Notifications = "android.permission.POST_NOTIFICATIONS";

class FirebaseManagerTest : public FirebaseManagerFixture {};

TEST_F(FirebaseManagerTest, QueuedRecordsAreSentInOrderBeforeLaterOnes) {
    Manager().LogFirebaseEvent("level_start", {{"level", 1}, {"skin", "Basic"}});
    Manager().SetFirebaseProperty("level_max", "1.0");
    Manager().LogFirebaseEvent("popup_appear", {{"name", "PopupWin"}});
    Manager().LogCrashlytics("before init");
    Manager().SetCrashlyticsCustomKey("level", "1");
    Manager().Initialize(false);
    // Must be checked before Settle, while the check started by Initialize has not yet been
    // handled.
    EXPECT_TRUE(Service().Analytics().Events().empty()) << "nothing is sent before the service is ready";
    EXPECT_FALSE(Manager().IsInitialized());

    Settle();
    ASSERT_TRUE(Manager().IsInitialized());
    Manager().LogFirebaseEvent("button_click", {{"name", "Play"}});

    EXPECT_EQ(EventNames(), (std::vector<std::string>{"level_start", "popup_appear", "button_click"}));
    EXPECT_EQ(Service().Analytics().Events()[0].parameters[1], sdk::AnalyticsParameter("skin", "Basic"));
    const auto records = Service().Analytics().Records();
    // Two queued events, one queued property and the later button_click make four. The property
    // was set between the two events but lands at index 2, because the queues are sent one after
    // another and not merged by call time.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2]["type"], "user_property") << "queued events first, then queued properties";
    EXPECT_EQ(Service().Crash().Logs(), (std::vector<std::string>{"before init"}));
    EXPECT_EQ(Service().Crash().CustomKeys().at("level"), "1");
}

TEST_F(FirebaseManagerTest, OnlyTheLastUserIdGivenBeforeInitialisationIsApplied) {
    Manager().SetFirebaseUserId("first-adid");
    Manager().SetFirebaseUserId("second-adid");
    Manager().Initialize(false);
    Settle();
    EXPECT_EQ(Service().Analytics().UserId(), "second-adid");
    // The final user id alone would also be right if both ids had been sent in turn. Counting the
    // user_id records shows that the first one was replaced in the queue.
    int userIdRecords = 0;
    for (const auto& record : Service().Analytics().Records())
        userIdRecords += record["type"] == "user_id";
    EXPECT_EQ(userIdRecords, 1);
}

TEST_F(FirebaseManagerTest, InitialisationSetsUpCrashReporting) {
    Manager().Initialize(false);
    Settle();
    EXPECT_TRUE(Service().Crash().ReportsUncaughtExceptionsAsFatal());
    std::string instanceId;
    // The id arrives through a callback that writes to the local by reference, so a second Settle
    // has to run before it is read.
    Service().Analytics().GetAnalyticsInstanceId(
        [&](const sdk::TaskResult&, const std::string& id) { instanceId = id; });
    Settle();
    EXPECT_FALSE(instanceId.empty());
    EXPECT_EQ(Service().Crash().UserId(), instanceId) << "the crash reports carry the analytics instance id";
}

TEST_F(FirebaseManagerTest, UnusableDependenciesLogAnErrorAndKeepEverythingQueued) {
    sdk::AnalyticsScenario scenario;
    scenario.dependencyStatus = sdk::DependencyStatus::UpdateRequired;
    SetScenario(scenario);
    Manager().LogFirebaseEvent("level_start");
    Manager().InitializeFirebaseRemoteConfig({});
    // Passing true asks for messaging as well, so the empty topic list below shows that messaging
    // waits for usable dependencies too.
    Manager().Initialize(true);
    Settle();
    EXPECT_FALSE(Manager().IsInitialized());
    EXPECT_TRUE(
        log.Contains("Could not resolve all Firebase dependencies: UpdateRequired", engine::LogLevel::Error));
    // Logged after the failed check: the manager still counts as uninitialised, so this event
    // joins the queue and is not sent.
    Manager().LogFirebaseEvent("level_end");
    Settle();
    EXPECT_TRUE(Service().Analytics().Records().empty());
    EXPECT_TRUE(Service().Messaging().Topics().empty());
    EXPECT_EQ(Service().RemoteConfig().LastFetchStatus(), sdk::FetchStatus::NoFetchYet);
    EXPECT_FALSE(Manager().IsRemoteConfigFetched());
    EXPECT_FALSE(Manager().IsRemoteConfigFetchError()) << "no fetch sequence ran";
}

TEST_F(FirebaseManagerTest, SecondInitializeWhileTheCheckRunsDoesNothing) {
    sdk::AnalyticsScenario scenario;
    // The delay keeps the first check running when the second Initialize arrives. Without it the
    // second call might meet an already finished check and test a different path.
    scenario.latencyMs = 30;
    SetScenario(scenario);
    Manager().Initialize(false);
    Manager().Initialize(true);
    Settle();
    EXPECT_EQ(Service().App().CheckCount(), 1);
    EXPECT_TRUE(Manager().IsInitialized());
    Manager().Initialize(true);
    Settle();
    EXPECT_EQ(Service().App().CheckCount(), 1) << "nor once initialised";
    // Both refused calls passed true, so an empty list shows that their messaging request was
    // dropped with them.
    EXPECT_TRUE(Service().Messaging().Topics().empty());
}

class FirebaseMessagingTest : public FirebaseManagerFixture {
protected:
    // The device has to be in place before Initialize(true), since the permission question and the
    // topic subscriptions follow from that call during Settle.
    void InitializeOn(sdk::DeviceScenario device) {
        PlatformBridge::SetDevice(device);
        Manager().Initialize(true);
        Settle();
    }
};

TEST_F(FirebaseMessagingTest, DenialIsRememberedSoTheUserIsAskedOnlyUntilTheFirst) {
    sdk::DeviceScenario device;
    // Android asks for the notification permission at run time from API level 33 on, so 34 gets
    // the prompt.
    device.apiLevel = 34;
    device.answers[Notifications] = PermissionResult::Denied;
    InitializeOn(device);
    EXPECT_EQ(PlatformBridge::PromptCount(Notifications), 1);
    EXPECT_TRUE(TRXData::IsUserDeniedNotificationPermission());

    // The next run, with the same saved preferences.
    FirebaseManager::ResetForTests();
    Service().Configure(dataDir, {});
    Manager().Initialize(true);
    Settle();
    // The device is not set again for this run, so the first run's prompt is still counted: 1
    // means that the second run added none.
    EXPECT_EQ(PlatformBridge::PromptCount(Notifications), 1);
}

TEST_F(FirebaseMessagingTest, PermissionAnswers) {
    const std::pair<PermissionResult, bool> cases[] = {{PermissionResult::Granted, false},
                                                       {PermissionResult::Denied, true},
                                                       {PermissionResult::DeniedDontAskAgain, true}};
    for (const auto& [answer, denied] : cases) {
        FirebaseManager::ResetForTests();
        Service().Configure(dataDir, {});
        // The flag is saved data and outlives the manager reset. Left over from the Denied case,
        // it would suppress the prompt in the DeniedDontAskAgain case, and the count there would
        // be 0.
        TRXData::SetIsUserDeniedNotificationPermission(false);
        sdk::DeviceScenario device;
        device.answers[Notifications] = answer;
        InitializeOn(device);
        EXPECT_EQ(PlatformBridge::PromptCount(Notifications), 1);
        EXPECT_EQ(TRXData::IsUserDeniedNotificationPermission(), denied);
    }
}

TEST_F(FirebaseMessagingTest, OlderDeviceIsNotAskedButStillSubscribes) {
    sdk::DeviceScenario device;
    // 32 is the last API level without the runtime notification permission, just below the
    // boundary.
    device.apiLevel = 32;
    InitializeOn(device);
    EXPECT_EQ(PlatformBridge::PromptCount(Notifications), 0);
    // No offset is set in this test, so the 7 is the hour offset of the clock as the fixture
    // leaves it.
    EXPECT_EQ(Service().Messaging().Topics(), (std::vector<std::string>{"all", "timezone_offset7"}));
}

TEST_F(FirebaseMessagingTest, GrantedPermissionIsNotAskedAgain) {
    sdk::DeviceScenario device;
    device.grantedPermissions.insert(Notifications);
    InitializeOn(device);
    EXPECT_EQ(PlatformBridge::PromptCount(Notifications), 0);
    EXPECT_FALSE(TRXData::IsUserDeniedNotificationPermission());
}

TEST_F(FirebaseMessagingTest, TimeZoneTopicUsesTheWholeHoursOfTheOffset) {
    // The fraction is cut toward zero, not rounded down: -12600 seconds are -3.5 hours and give
    // -3, where flooring would give -4. 19800 seconds are 5.5 hours and give 5.
    const std::pair<int, const char*> cases[] = {{-(3 * 3600 + 1800), "timezone_offset-3"},
                                                 {0, "timezone_offset0"},
                                                 {5 * 3600 + 1800, "timezone_offset5"}};
    for (const auto& [offset, topic] : cases) {
        FirebaseManager::ResetForTests();
        Service().Configure(dataDir, {});
        // Set before initialising, because the topic name is built while messaging is being set
        // up.
        wallClock().SetUtcOffsetSeconds(offset);
        InitializeOn({});
        const auto topics = Service().Messaging().Topics();
        ASSERT_EQ(topics.size(), 2u);
        EXPECT_EQ(topics[1], topic);
    }
}

TEST_F(FirebaseMessagingTest, MessagingIsSetUpOnceAndLogsWithoutTheToken) {
    InitializeOn({});
    Manager().InitializeFirebaseMessaging();
    Settle();
    EXPECT_EQ(Service().Messaging().Topics().size(), 2u);
    const std::string token = Service().Messaging().Token();
    // An empty token would make the log search below meaningless, so the test stops here in that
    // case.
    ASSERT_FALSE(token.empty());
    EXPECT_FALSE(log.Contains(token)) << "the registration token is never logged";
    Service().Messaging().DeliverMessage({"/topics/all", "m1", {}});
    Settle();
    EXPECT_TRUE(log.Contains("Received a new message from: /topics/all"));
}

TEST_F(FirebaseMessagingTest, MessagingAskedForBeforeInitialisationStartsWithIt) {
    PlatformBridge::SetDevice({});
    Manager().InitializeFirebaseMessaging();
    // Initialize(false) does not ask for messaging itself, so the two topics must come from the
    // request remembered from the line before.
    Manager().Initialize(false);
    Settle();
    EXPECT_EQ(Service().Messaging().Topics().size(), 2u);
}

} // namespace
