/*
 * Exercises the process-wide review service through its two-step flow: a ticket is requested and
 * waited for, then its result is handed to the launch call that shows the sheet. Each test sets or
 * loads a scenario, or opens a store page, and checks the returned values, the service's counters
 * and the captured log. The service is one shared object, so the fixture resets it before and
 * after each test, and counts such as SheetsShown start from that reset.
 */
#include "sdk/store/StoreReviewService.h"

#include "engine/core/Log.h"
#include "engine/system/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

using sdk::StoreReviewScenario;
using sdk::StoreUpdateError;

namespace {

class StoreReviewServiceTest : public ::testing::Test {
protected:
    void SetUp() override { Service().Reset(); }
    void TearDown() override { Service().Reset(); }
    static sdk::StoreReviewService& Service() { return sdk::StoreReviewService::Get(); }
    // Polls once a millisecond for at most ten seconds, so an operation that hangs fails the test
    // instead of blocking the run. The assertion returns from this helper alone: the failure is
    // recorded, but the calling test goes on to its next line.
    template <typename Operation> static void WaitFor(const std::shared_ptr<Operation>& operation) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!operation->IsDone() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(operation->IsDone());
    }
    engine::LogCapture log;
};

TEST_F(StoreReviewServiceTest, ATicketShowsTheSheetOnceAfterTheLatency) {
    StoreReviewScenario scenario;
    scenario.latencyMs = 30;
    Service().SetScenario(scenario);
    auto ticket = Service().RequestReviewFlow();
    // Relies on the 30 ms latency still running here; with a latency near zero the operation could
    // finish before this check.
    EXPECT_FALSE(ticket->IsDone()) << "the store answers later";
    WaitFor(ticket);
    ASSERT_TRUE(ticket->IsSuccessful());
    auto sheet = Service().LaunchReviewFlow(ticket->Result());
    WaitFor(sheet);
    EXPECT_TRUE(sheet->IsSuccessful());
    EXPECT_EQ(Service().SheetsShown(), 1);
    auto again = Service().LaunchReviewFlow(ticket->Result());
    ASSERT_TRUE(again->IsDone()) << "a used ticket is refused at once";
    EXPECT_EQ(again->Error(), StoreUpdateError::InvalidRequest);
    // No request in this test handed out 77, so it must be refused just as a used ticket is.
    auto made_up = Service().LaunchReviewFlow(sdk::ReviewInfo{77});
    EXPECT_EQ(made_up->Error(), StoreUpdateError::InvalidRequest);
    EXPECT_EQ(Service().SheetsShown(), 1);
    EXPECT_EQ(Service().TicketRequests(), 1);
}

TEST_F(StoreReviewServiceTest, FailuresFollowTheScenario) {
    struct Case {
        const char* name;
        bool storeInstalled, requestFails, launchFails;
        StoreUpdateError ticketError, sheetError;
    };
    const Case cases[] = {
        {"no store", false, false, false, StoreUpdateError::StoreNotFound, StoreUpdateError::None},
        {"store unreachable", true, true, false, StoreUpdateError::InternalError, StoreUpdateError::None},
        {"sheet fails", true, false, true, StoreUpdateError::None, StoreUpdateError::InternalError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Service().Reset();
        StoreReviewScenario scenario;
        scenario.storeInstalled = c.storeInstalled;
        scenario.requestFails = c.requestFails;
        scenario.launchFails = c.launchFails;
        Service().SetScenario(scenario);
        auto ticket = Service().RequestReviewFlow();
        WaitFor(ticket);
        EXPECT_EQ(ticket->Error(), c.ticketError);
        // The first two rows end here: without a ticket there is no result to launch, so their
        // sheetError is not read.
        if (!ticket->IsSuccessful()) continue;
        auto sheet = Service().LaunchReviewFlow(ticket->Result());
        WaitFor(sheet);
        EXPECT_EQ(sheet->Error(), c.sheetError);
        EXPECT_EQ(Service().SheetsShown(), 0);
    }
}

TEST_F(StoreReviewServiceTest, TheStoreOpensOnlyItsOwnPageAddresses) {
    EXPECT_TRUE(Service().OpenStorePage("market://details?id=com.example.webrope"));
    EXPECT_FALSE(Service().OpenStorePage("market://details?id="));
    EXPECT_FALSE(Service().OpenStorePage("https://example.test/app"));
    EXPECT_EQ(Service().StorePagesOpened(),
              std::vector<std::string>{"market://details?id=com.example.webrope"});
    EXPECT_TRUE(log.Contains("opens no page", engine::LogLevel::Warning));
}

TEST_F(StoreReviewServiceTest, TheScenarioFileOfTheDataFolderIsUsedAndABadOneChangesNothing) {
    enginetest::TempFolder folder;
    // The unnamed stream is destroyed at the end of the statement, which closes the file and
    // writes its text out before LoadScenario reads it.
    std::ofstream(folder.File(StoreReviewScenario::FileName)) << R"({"requestFails": true, "latencyMs": 5})";
    ASSERT_TRUE(Service().LoadScenario(folder.Path()));
    EXPECT_TRUE(Service().Scenario().requestFails);
    EXPECT_EQ(Service().Scenario().latencyMs, 5);
    std::ofstream(folder.File(StoreReviewScenario::FileName)) << R"({"latencyMs": -4})";
    EXPECT_FALSE(Service().LoadScenario(folder.Path()));
    // The 5 of the first file must survive: a rejected load may neither store -4 nor fall back to
    // a default.
    EXPECT_EQ(Service().Scenario().latencyMs, 5);
    EXPECT_TRUE(log.Contains("latencyMs", engine::LogLevel::Error));
}

} // namespace
