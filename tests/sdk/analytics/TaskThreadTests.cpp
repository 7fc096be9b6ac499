/*
 * Checks the order in which a task thread runs its jobs and what happens to jobs that are still
 * queued. Jobs run by due time, and those due together run in the order they were scheduled.
 * Clearing or destroying the thread drops waiting jobs.
 */
#include "sdk/analytics/TaskThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

TEST(TaskThread, RunsByDueTimeThenInOrderOfScheduling) {
    sdk::TaskThread thread("test");
    std::mutex mutex;
    std::vector<int> order;
    const auto record = [&](int n) {
        return [&, n] {
            std::lock_guard lock(mutex);
            order.push_back(n);
        };
    };
    // Scheduled first but due last, so it must run after the two immediate jobs.
    thread.Schedule(60ms, record(3));
    thread.Schedule(0ms, record(1));
    thread.Schedule(0ms, record(2));
    ASSERT_TRUE(thread.WaitIdle(5s));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(TaskThread, JobsScheduleTheirOwnContinuations) {
    sdk::TaskThread thread("test");
    std::atomic<int> depth{0};
    std::atomic<bool> onThread{false};
    // A named std::function lets the job schedule itself again. The first run and four further
    // ones bring depth to 5.
    std::function<void()> step = [&] {
        onThread = thread.IsCurrent();
        if (++depth < 5) thread.Schedule(0ms, step);
    };
    thread.Schedule(0ms, step);
    ASSERT_TRUE(thread.WaitIdle(5s));
    EXPECT_EQ(depth, 5);
    EXPECT_TRUE(onThread);
    EXPECT_FALSE(thread.IsCurrent());
}

TEST(TaskThread, ClearDropsQueuedJobsAndWaitsForTheRunningOne) {
    sdk::TaskThread thread("test");
    std::atomic<bool> started{false}, finished{false}, dropped{true};
    thread.Schedule(0ms, [&] {
        started = true;
        std::this_thread::sleep_for(50ms);
        finished = true;
    });
    thread.Schedule(0ms, [&] { dropped = false; });
    // Clearing before the first job has started could drop it, and then finished would never
    // become true.
    while (!started)
        std::this_thread::yield();
    thread.Clear();
    EXPECT_TRUE(finished) << "Clear returns only after the running job";
    ASSERT_TRUE(thread.WaitIdle(1s));
    EXPECT_TRUE(dropped);
}

TEST(TaskThread, DestructionWithPendingJobsDoesNotRunThem) {
    std::atomic<bool> ran{false};
    {
        sdk::TaskThread thread("test");
        thread.Schedule(10s, [&] { ran = true; });
    }
    EXPECT_FALSE(ran);
}

} // namespace
