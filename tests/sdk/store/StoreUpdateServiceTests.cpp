/*
 * Checks the in-app update flow from query to outcome: the scenario set on the shared service
 * decides what the manager's query answers, and that answer is then passed to StartUpdate. The
 * outcome is read from the returned operation and, for a restart, from the service itself. Both
 * the service and the installed version code are global, so the fixture sets them before each test
 * and resets them after it.
 */
#include "sdk/store/AppUpdateManager.h"

#include "engine/system/AppInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using sdk::StoreUpdateError;
using sdk::StoreUpdateScenario;
using sdk::UpdateAvailability;

namespace {

class StoreUpdateServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdk::StoreUpdateService::Get().Reset();
        // The baseline for the builds used below: 10 is installed, so a store build of 10 is no
        // update and 11 is one.
        engine::AppInfo::SetVersionCode(10);
    }
    void TearDown() override {
        sdk::StoreUpdateService::Get().Reset();
        engine::AppInfo::Reset();
    }
    static sdk::StoreUpdateService& Service() { return sdk::StoreUpdateService::Get(); }
    // Waits up to ten seconds in one-millisecond steps. On a timeout the assertion leaves only
    // this helper, so the caller runs on with an unfinished operation.
    template <typename Operation> static void WaitFor(const std::shared_ptr<Operation>& operation) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!operation->IsDone() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(operation->IsDone());
    }
    // Sets the scenario first, because the query that follows is answered from it, and returns the
    // information StartUpdate needs. It expects success, so tests of failing queries call the
    // manager directly.
    static sdk::AppUpdateInfo Query(const StoreUpdateScenario& scenario) {
        Service().SetScenario(scenario);
        auto query = manager.GetAppUpdateInfo();
        WaitFor(query);
        EXPECT_TRUE(query->IsSuccessful());
        return query->Result();
    }
    static inline sdk::AppUpdateManager manager;
};

TEST_F(StoreUpdateServiceTest, AvailabilityFollowsTheStoresBuildAgainstTheInstalledOne) {
    struct Case {
        int storeBuild;
        bool inProgress;
        UpdateAvailability availability;
        bool immediateAllowed;
    };
    // Builds 0 and 10 are not above the installed 10; 11 is. With the same 11, an update already
    // in progress changes the availability and rules out an immediate start.
    const Case cases[] = {
        {0, false, UpdateAvailability::UpdateNotAvailable, false},
        {10, false, UpdateAvailability::UpdateNotAvailable, false},
        {11, false, UpdateAvailability::UpdateAvailable, true},
        {11, true, UpdateAvailability::DeveloperTriggeredUpdateInProgress, false},
    };
    for (const Case& c : cases) {
        StoreUpdateScenario scenario;
        scenario.availableVersionCode = c.storeBuild;
        scenario.updateInProgress = c.inProgress;
        const sdk::AppUpdateInfo info = Query(scenario);
        EXPECT_EQ(info.availability, c.availability) << c.storeBuild;
        EXPECT_EQ(info.IsUpdateTypeAllowed(sdk::AppUpdateOptions::ImmediateAppUpdateOptions()),
                  c.immediateAllowed)
            << c.storeBuild;
        if (c.availability == UpdateAvailability::UpdateAvailable) {
            EXPECT_EQ(info.availableVersionCode, 11);
        }
    }
}

TEST_F(StoreUpdateServiceTest, QueryFailsWithoutTheStoreOrItsNetwork) {
    StoreUpdateScenario missing;
    missing.storeInstalled = false;
    StoreUpdateScenario unreachable;
    unreachable.queryFails = true;
    for (const auto& [scenario, error] : {std::pair{missing, StoreUpdateError::StoreNotFound},
                                          std::pair{unreachable, StoreUpdateError::InternalError}}) {
        Service().SetScenario(scenario);
        auto query = manager.GetAppUpdateInfo();
        WaitFor(query);
        EXPECT_FALSE(query->IsSuccessful());
        EXPECT_EQ(query->Error(), error);
    }
    // One request per pass: failed queries count too, and setting a new scenario must not clear
    // the counter.
    EXPECT_EQ(Service().InfoRequests(), 2);
}

TEST_F(StoreUpdateServiceTest, UpdatesThatCannotStartFailAtOnce) {
    StoreUpdateScenario none;
    StoreUpdateScenario notAllowed;
    notAllowed.availableVersionCode = 12;
    notAllowed.immediateAllowed = false;
    const auto immediate = sdk::AppUpdateOptions::ImmediateAppUpdateOptions();

    // None of the three operations here is waited for: their errors must be readable as soon as
    // StartUpdate returns.
    auto unavailable = manager.StartUpdate(Query(none), immediate);
    EXPECT_EQ(unavailable->Error(), StoreUpdateError::UpdateUnavailable);
    auto refused = manager.StartUpdate(Query(notAllowed), immediate);
    EXPECT_EQ(refused->Error(), StoreUpdateError::UpdateNotAllowed);
    // The other values describe an update that could start: available, build 12, both flags true.
    // The 999 matches no query made here, and that alone must get it refused.
    auto madeUp = manager.StartUpdate(
        sdk::AppUpdateInfo{UpdateAvailability::UpdateAvailable, 12, true, true, 999}, immediate);
    EXPECT_EQ(madeUp->Error(), StoreUpdateError::InvalidRequest) << "information from no query";
    EXPECT_FALSE(Service().RestartRequested());
}

TEST_F(StoreUpdateServiceTest, TheUsersAnswerDecidesTheImmediateUpdate) {
    StoreUpdateScenario scenario;
    scenario.availableVersionCode = 11;
    for (const auto& [choice, error] : {std::pair{sdk::UpdateChoice::Cancel, StoreUpdateError::UserCanceled},
                                        std::pair{sdk::UpdateChoice::Fail, StoreUpdateError::UpdateFailed}}) {
        scenario.userChoice = choice;
        // Queried anew in each pass, since the first start below uses the information up.
        const sdk::AppUpdateInfo info = Query(scenario);
        auto update = manager.StartUpdate(info, sdk::AppUpdateOptions::ImmediateAppUpdateOptions());
        WaitFor(update);
        EXPECT_EQ(update->Error(), error);
        // One answer starts one update at most.
        auto again = manager.StartUpdate(info, sdk::AppUpdateOptions::ImmediateAppUpdateOptions());
        EXPECT_EQ(again->Error(), StoreUpdateError::InvalidRequest);
    }
    EXPECT_FALSE(Service().RestartRequested());
}

TEST_F(StoreUpdateServiceTest, AnAcceptedUpdateRestartsTheAppAndNeverReturns) {
    StoreUpdateScenario scenario;
    scenario.availableVersionCode = 11;
    auto update = manager.StartUpdate(Query(scenario), sdk::AppUpdateOptions::ImmediateAppUpdateOptions());
    // Waiting on the update itself would run into the timeout, as an accepted update stays
    // unfinished. WaitIdle lets the service's pending work end first, so the checks below do not
    // race it.
    ASSERT_TRUE(Service().WaitIdle());
    EXPECT_TRUE(Service().RestartRequested());
    EXPECT_FALSE(update->IsDone());
}

} // namespace
