/*
 * Checks how the service app answers a dependency check and what that answer means for the rest of
 * the service. The service's thread works out the status and puts the answer in the main thread's
 * queue, where it waits until a drain runs it. The app is available only after a good status has
 * been delivered, and a reset throws away an answer still waiting.
 */
#include "sdk/analytics/AnalyticsClient.h"

#include "AnalyticsServiceFixture.h"

#include <optional>
#include <thread>

using sdk::DependencyStatus;

namespace {

class ServiceAppTest : public AnalyticsServiceFixture {};

TEST_F(ServiceAppTest, AnswerArrivesOnlyThroughTheMainThreadQueue) {
    std::optional<DependencyStatus> answer;
    std::thread::id answeredOn;
    Service().App().CheckAndFixDependencies([&](DependencyStatus status) {
        answer = status;
        answeredOn = std::this_thread::get_id();
    });
    // The work is finished here but the queue is not drained, which separates producing the answer
    // from delivering it.
    ASSERT_TRUE(Service().WaitIdle());
    EXPECT_FALSE(answer) << "no answer before the main thread drains its queue";
    engine::MainThread::Drain();
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, DependencyStatus::Available);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_TRUE(Service().App().IsAvailable());
}

TEST_F(ServiceAppTest, ScriptedStatusKeepsTheServiceUnavailable) {
    sdk::AnalyticsScenario scenario;
    scenario.dependencyStatus = DependencyStatus::Missing;
    SetScenario(scenario);
    std::optional<DependencyStatus> answer;
    Service().App().CheckAndFixDependencies([&](DependencyStatus status) { answer = status; });
    Settle();
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, DependencyStatus::Missing);
    EXPECT_FALSE(Service().App().IsAvailable());

    engine::LogCapture log;
    Service().Analytics().LogEvent("level_start");
    EXPECT_TRUE(Service().Analytics().Events().empty()) << "an unavailable service records nothing";
    EXPECT_TRUE(log.Contains("LogEvent", engine::LogLevel::Error));
}

TEST_F(ServiceAppTest, LatencyDelaysTheAnswer) {
    sdk::AnalyticsScenario scenario;
    // Long enough that the immediate drain below finds no answer yet.
    scenario.latencyMs = 120;
    SetScenario(scenario);
    bool answered = false;
    // Taken before the request, so the measured time covers the whole scripted delay.
    const auto start = std::chrono::steady_clock::now();
    Service().App().CheckAndFixDependencies([&](DependencyStatus) { answered = true; });
    engine::MainThread::Drain();
    EXPECT_FALSE(answered);
    Settle();
    EXPECT_TRUE(answered);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(120));
}

TEST_F(ServiceAppTest, ResetDropsAnswersNotYetDelivered) {
    bool answered = false;
    Service().App().CheckAndFixDependencies([&](DependencyStatus) { answered = true; });
    ASSERT_TRUE(Service().WaitIdle());
    // Makes sure that an answer really is waiting; otherwise the reset would have nothing to drop
    // and the test would prove nothing.
    ASSERT_EQ(engine::MainThread::PendingCount(), 1);
    Service().Reset();
    engine::MainThread::Drain();
    EXPECT_FALSE(answered) << "an answer for the old service must not reach the new one";
    EXPECT_FALSE(Service().App().IsAvailable());
}

} // namespace
