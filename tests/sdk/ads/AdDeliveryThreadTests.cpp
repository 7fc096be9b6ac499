/*
 * Schedules jobs on an AdDelivery for its own thread or the main thread and checks where, when and
 * in what order they run. Stepping frames makes delayed work due; WaitIdle then lets the
 * delivery's thread finish what it was handed, so a test calls both before reading results. Data
 * touched by the two threads is guarded by a mutex or held in atomics.
 */
#include "sdk/ads/AdDelivery.h"

#include "engine/core/Time.h"
#include "support/TestWorld.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class AdDeliveryThreadTest : public TestWorld {
protected:
    void TearDown() override {
        // Pending jobs are dropped and a running one is waited for while the base fixture's world
        // still exists.
        delivery.Reset();
        TestWorld::TearDown();
    }
    sdk::AdDelivery delivery{"Test network thread"};
};

TEST_F(AdDeliveryThreadTest, WorkDueOnTheSdkThreadRunsThereInOrderAfterItsDelayInFrameTime) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<int> ran;
    std::atomic<int> onMain{0};
    for (int i = 0; i < 3; ++i)
        delivery.After(1.0, sdk::CallbackThread::Sdk, [&, i] {
            // The comparison adds 1 for a job that runs on the main thread, so the final count
            // must stay 0.
            onMain += std::this_thread::get_id() == mainThread;
            std::lock_guard lock(mutex);
            ran.push_back(i);
        });
    delivery.After(0.5, sdk::CallbackThread::Main, [&] {
        std::lock_guard lock(mutex);
        ran.push_back(-1);
    });
    StepSeconds(0.9f);
    ASSERT_TRUE(delivery.WaitIdle());
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(ran, std::vector<int>{-1}) << "the frame clock decides, not the wall";
    }
    // The clock moves from 0.9 s to 1.1 s, past the 1.0 s delay. Jobs with the same due time keep
    // the order they were scheduled in.
    StepSeconds(0.2f);
    ASSERT_TRUE(delivery.WaitIdle());
    std::lock_guard lock(mutex);
    EXPECT_EQ(ran, (std::vector<int>{-1, 0, 1, 2}));
    EXPECT_EQ(onMain.load(), 0);
}

TEST_F(AdDeliveryThreadTest, WorkScheduledFromTheSdkThreadCountsItsDelayFromTheNextFrame) {
    std::atomic<int> ran{0};
    std::atomic<double> at{0};
    delivery.After(0.0, sdk::CallbackThread::Sdk, [&] {
        delivery.After(0.5, sdk::CallbackThread::Main, [&] {
            at = engine::Time::RealtimeSinceStartup();
            ++ran;
        });
    });
    StepFrames(1);
    ASSERT_TRUE(delivery.WaitIdle());
    // The inner job was scheduled during the WaitIdle above, so this frame time is the base for
    // its 0.5 s delay. The margin of 0.05 s allows for whole frames.
    const double scheduledBy = engine::Time::RealtimeSinceStartup();
    StepSeconds(1);
    EXPECT_EQ(ran.load(), 1);
    EXPECT_NEAR(at.load() - scheduledBy, 0.5, 0.05);
}

TEST_F(AdDeliveryThreadTest, ResetDropsEverythingNotYetRunAndWaitsForTheRunningJob) {
    std::atomic<bool> started{false}, release{false};
    std::atomic<int> ran{0};
    delivery.After(0.0, sdk::CallbackThread::Sdk, [&] {
        started = true;
        while (!release)
            std::this_thread::yield();
        // Scheduled by a job of the old generation: never runs after the reset.
        delivery.After(0.0, sdk::CallbackThread::Main, [&] { ++ran; });
    });
    delivery.After(5.0, sdk::CallbackThread::Main, [&] { ++ran; });
    StepFrames(1);
    // Reset must meet a job that is already running; without this wait it might drop the job
    // before it starts.
    while (!started)
        std::this_thread::yield();
    // Reset blocks until the running job returns, and that job spins on the flag, so another
    // thread has to set it. Setting it after Reset on this thread would hang.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    delivery.Reset();
    releaser.join();
    // Six seconds passes the 5 s delay of the other job, so it would have run by now had it
    // survived.
    StepSeconds(6);
    EXPECT_EQ(ran.load(), 0);
    EXPECT_EQ(delivery.PendingCount(), 0);
}

} // namespace
