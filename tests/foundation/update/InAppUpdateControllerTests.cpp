#include "foundation/update/InAppUpdateController.h"

#include "engine/core/Registry.h"
#include "foundation/FoundationServicesFixture.h"
#include "sdk/analytics/AnalyticsScenario.h"

#include <string>

using RerozevavFoundation::InAppUpdate::InAppUpdateController;

namespace {

// Stands for the scene part that goes on when the app was not updated.
class UpdateListener : public engine::Component {
public:
    // A count and not a flag, so that an event raised twice shows up.
    int calls = 0;
    void AppNotUpdated() { ++calls; }
};

class InAppUpdateControllerTest : public FoundationServicesFixture {
protected:
    void SetUp() override {
        FoundationServicesFixture::SetUp();
        // The event finds its target by component and method name, so the names registered here
        // must match those given to OnAppNotUpdated in StartUp.
        engine::Registry::Instance()
            .Component<UpdateListener>("UpdateListener")
            .Method("AppNotUpdated", &UpdateListener::AppNotUpdated);
    }

    // The app at `appVersion` (build 10) with the remote latest version `latest` (none: no remote value).
    void Install(const std::string& appVersion, const char* latest) {
        engine::AppInfo::SetVersion(appVersion);
        engine::AppInfo::SetVersionCode(10);
        // Tests the pointer and not the text: null writes no file, while "" still writes an empty
        // remote value.
        if (latest)
            WriteDataFile(sdk::AnalyticsService::RemoteConfigFileName,
                          std::string(R"({"trx_latest_version": ")") + latest + "\"}");
    }
    // The start-up order: the root adds the controller, then the analytics manager starts.
    void StartUp(bool initializeAnalytics = true) {
        root = world().CreateObject("RerozevavSDK");
        controller = root->AddComponent<InAppUpdateController>();
        listener = world().CreateObject("Flow")->AddComponent<UpdateListener>();
        // Hooked up before any frame is stepped here and before the analytics start, so the
        // listener is in place when the event comes.
        controller->OnAppNotUpdated.Add({engine::Ref<engine::SceneObject>(&listener->Owner()),
                                         "UpdateListener", "AppNotUpdated", nullptr});
        if (initializeAnalytics) InitializeAnalytics();
    }
    // Two separate steps: a test that makes just the first call has analytics running but a remote
    // configuration nobody asked for.
    static void InitializeAnalytics() {
        FirebaseManager::Instance().Initialize(false);
        FirebaseManager::Instance().InitializeFirebaseRemoteConfig({});
    }
    // The app is build 10, so 11 offers an update and 10 does not. Cancel is the default because a
    // declined update ends in the event, which most tests wait for.
    void SetStore(int availableVersionCode, sdk::UpdateChoice choice = sdk::UpdateChoice::Cancel) {
        sdk::StoreUpdateScenario scenario;
        scenario.availableVersionCode = availableVersionCode;
        scenario.userChoice = choice;
        Store().SetScenario(scenario);
    }
    bool RunUntilNotUpdated() {
        // Returns at the first call, so a test that must rule out a second one has to step more
        // frames itself.
        return SettleUntil([&] { return listener->calls > 0; });
    }
    static sdk::StoreUpdateService& Store() { return sdk::StoreUpdateService::Get(); }

    InAppUpdateController* controller = nullptr;
    UpdateListener* listener = nullptr;
};

constexpr const char* SelfUpdateError = "There's an error while self update app";

TEST_F(InAppUpdateControllerTest, VersionRulesDecideWhetherTheStoreIsAsked) {
    struct Case {
        const char* app;
        const char* latest;
        int storeBuild;
        bool queried;
        bool updateStarted;
    };
    // In the row with build 10, version 1.0.1 is newer than 1.0.0, so the store is asked, but its
    // build is no higher than the installed one and no update starts. "1.2" against "1.2.0" counts
    // as older because a missing part ranks below zero.
    const Case cases[] = {
        {"1.0.0", "1.0.0", 11, false, false}, {"1.9.5", "2.0", 11, true, true},
        {"1.2", "1.2.0", 11, true, true},     {"2.0.0", "1.9.9", 11, false, false},
        {"1.0.0", "1.0.1", 10, true, false},  {"1.0.0", "soon", 11, false, false},
        {"1.0.0", "", 11, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " against \"" + c.latest + "\"");
        // Rebuilds the fixture for each row, so that the listener and the store's counters start
        // afresh. The framework's own SetUp before the loop and TearDown after it keep the pairs
        // balanced.
        TearDown();
        SetUp();
        log.Clear();
        Install(c.app, c.latest);
        SetStore(c.storeBuild);
        StartUp();
        ASSERT_TRUE(RunUntilNotUpdated());
        // Gives a second event time to arrive before the count is checked.
        SettledFrames(3);
        EXPECT_EQ(listener->calls, 1);
        EXPECT_EQ(Store().InfoRequests(), c.queried ? 1 : 0);
        EXPECT_EQ(Store().UpdatesStarted(), c.updateStarted ? 1 : 0);
        // The choice stays at Cancel here, so each update that starts also fails and logs the
        // error.
        EXPECT_EQ(log.Contains(SelfUpdateError, engine::LogLevel::Error), c.updateStarted);
        EXPECT_FALSE(controller->Loading());
    }
}

TEST_F(InAppUpdateControllerTest, TextThatIsNotAVersionIsReportedAndCountsAsNotNewer) {
    Install("1.0.0", "2.0-beta");
    SetStore(11);
    StartUp();
    ASSERT_TRUE(RunUntilNotUpdated());
    // The refused text is logged as a warning, and the flow then ends as for an app that is up to
    // date, without a store request.
    EXPECT_TRUE(log.Contains("\"2.0-beta\" is not a version number", engine::LogLevel::Warning));
    EXPECT_EQ(Store().InfoRequests(), 0);
}

TEST_F(InAppUpdateControllerTest, TheCheckWaitsForTheRemoteConfiguration) {
    Install("1.9.5", "2.0");
    SetStore(11);
    StartUp(false);
    // With the analytics not yet started, the check must still be pending after these frames; the
    // later start then lets the same check go through.
    SettledFrames(30);
    EXPECT_TRUE(controller->Loading());
    EXPECT_EQ(listener->calls, 0);
    EXPECT_EQ(Store().InfoRequests(), 0);
    InitializeAnalytics();
    ASSERT_TRUE(RunUntilNotUpdated());
    EXPECT_EQ(Store().InfoRequests(), 1);
}

TEST_F(InAppUpdateControllerTest, RemoteConfigurationNeverAskedForStillEndsTheFlowAfterTheWait) {
    Install("1.9.5", "2.0");
    SetStore(11);
    StartUp(false);
    FirebaseManager::Instance().Initialize(false); // the analytics set-up, but no remote configuration
    ASSERT_TRUE(SettleUntil([] { return FirebaseManager::Instance().IsInitialized(); }));
    // Together with the three frames further down this brackets the limit: still waiting after 98
    // x 0.1 = 9.8 s, over after 101 x 0.1 = 10.1 s.
    StepFrames(98, 0.1f); // 9.8 s of frames
    EXPECT_TRUE(controller->Loading());
    EXPECT_EQ(listener->calls, 0);
    StepFrames(3, 0.1f); // the summed frame time passes the wait
    ASSERT_TRUE(RunUntilNotUpdated());
    EXPECT_EQ(listener->calls, 1);
    EXPECT_FALSE(controller->Loading());
    // The file does say "2.0", but it was not fetched, so 1.9.5 is compared with itself and is not
    // newer.
    EXPECT_EQ(Store().InfoRequests(), 0) << "the default latest version is the app's own";
    EXPECT_TRUE(log.Contains("remote configuration", engine::LogLevel::Warning));
}

TEST_F(InAppUpdateControllerTest, TheWaitIsInUnscaledTime) {
    Install("1.9.5", "2.0");
    SetStore(11);
    StartUp(false);
    // At scale zero the scaled time stands still, so a wait summed from it would not end, however
    // many frames are stepped.
    world().SetTimeScale(0.0f);
    StepFrames(101, 0.1f);
    ASSERT_TRUE(RunUntilNotUpdated());
}

TEST_F(InAppUpdateControllerTest, WithoutANetworkTheDefaultLatestVersionAsksNothing) {
    sdk::AnalyticsScenario offline;
    offline.fetchSucceeds = false;
    // Has to come before StartUp, which starts the analytics and the fetch that this scenario
    // makes fail.
    sdk::AnalyticsService::Get().Configure(dataDir, offline);
    Install("1.9.5", "2.0");
    SetStore(11);
    StartUp();
    ASSERT_TRUE(RunUntilNotUpdated());
    EXPECT_TRUE(FirebaseManager::Instance().IsRemoteConfigFetchError());
    EXPECT_EQ(Store().InfoRequests(), 0);
}

TEST_F(InAppUpdateControllerTest, AFailedDependencyCheckStillEndsTheFlow) {
    sdk::AnalyticsScenario broken;
    broken.dependencyStatus = sdk::DependencyStatus::Missing;
    sdk::AnalyticsService::Get().Configure(dataDir, broken);
    Install("1.9.5", "2.0");
    SetStore(11);
    StartUp();
    SettledFrames(3);
    // The fetch has neither succeeded nor failed at this point, so the controller is still waiting
    // and just the time limit can end it.
    EXPECT_EQ(listener->calls, 0);
    StepFrames(101, 0.1f); // past the wait for the remote configuration
    ASSERT_TRUE(RunUntilNotUpdated()) << "the flow must not wait for good for a fetch that never comes";
    EXPECT_FALSE(FirebaseManager::Instance().IsRemoteConfigFetched());
    EXPECT_FALSE(FirebaseManager::Instance().IsRemoteConfigFetchError());
    EXPECT_EQ(Store().InfoRequests(), 0) << "the default latest version is the app's own";
}

TEST_F(InAppUpdateControllerTest, AFailedStoreQueryEndsWithTheEvent) {
    Install("1.9.5", "2.0");
    sdk::StoreUpdateScenario scenario;
    // The request is still counted, but no update starts, so the self-update error, which belongs
    // to the later stage, must stay out of the log.
    scenario.queryFails = true;
    Store().SetScenario(scenario);
    StartUp();
    ASSERT_TRUE(RunUntilNotUpdated());
    EXPECT_EQ(Store().InfoRequests(), 1);
    EXPECT_EQ(Store().UpdatesStarted(), 0);
    EXPECT_FALSE(log.Contains(SelfUpdateError));
}

TEST_F(InAppUpdateControllerTest, AFailedOrDeclinedUpdateLogsTheErrorThenRaisesTheEvent) {
    for (const auto choice : {sdk::UpdateChoice::Cancel, sdk::UpdateChoice::Fail}) {
        // A fresh fixture for each choice; otherwise the first round's log entry and event could
        // satisfy the second round's checks.
        TearDown();
        SetUp();
        log.Clear();
        Install("1.9.5", "2.0");
        SetStore(11, choice);
        StartUp();
        ASSERT_TRUE(RunUntilNotUpdated());
        EXPECT_TRUE(log.Contains(SelfUpdateError, engine::LogLevel::Error));
        EXPECT_EQ(listener->calls, 1);
    }
}

TEST_F(InAppUpdateControllerTest, AnAcceptedUpdateRestartsTheAppWithoutTheEvent) {
    Install("1.9.5", "2.0");
    SetStore(11, sdk::UpdateChoice::Accept);
    StartUp();
    // Waits for the restart request and not for the listener, since the event must not come; the
    // ten frames after it would show a stray one.
    ASSERT_TRUE(SettleUntil([] { return Store().RestartRequested(); }));
    SettledFrames(10);
    EXPECT_EQ(listener->calls, 0);
}

TEST_F(InAppUpdateControllerTest, StartingTheUpdateAgainReusesTheKeptInformation) {
    Install("1.9.5", "2.0");
    SetStore(11);
    StartUp();
    ASSERT_TRUE(RunUntilNotUpdated());
    EXPECT_EQ(InAppUpdateController::Instance(), controller);
    // Goes straight to the update, past the version check and the store query, so the count of
    // information requests has to stay at one.
    controller->StartUpdate();
    // The first run already raised the event once, so the second run is over when the count
    // reaches 2.
    ASSERT_TRUE(SettleUntil([&] { return listener->calls == 2; }));
    // The store takes each answer for one update only, so the second run fails at once.
    EXPECT_EQ(Store().UpdatesStarted(), 2);
    EXPECT_EQ(Store().InfoRequests(), 1);
}

} // namespace
