/*
 * Tests the main-thread dispatcher with real background threads: they enqueue, and the main thread
 * drains by stepping frames. Results are kept in plain variables without locks, which works
 * because the actions that write them run on the main thread. The cases cover order and thread
 * identity, enqueuing while frames run, and enqueuing while an action is still executing.
 */
#include "foundation/common/TRXMainThreadDispatcher.h"

#include "engine/core/SceneObject.h"
#include "support/TestWorld.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using RerozevavFoundation::Common::TRXMainThreadDispatcher;

namespace {

class TRXMainThreadDispatcherThreadTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        dispatcher = world().CreateObject("RerozevavSDK")->AddComponent<TRXMainThreadDispatcher>();
        mainId = std::this_thread::get_id();
    }
    TRXMainThreadDispatcher* dispatcher = nullptr;
    std::thread::id mainId;
};

TEST_F(TRXMainThreadDispatcherThreadTest, ActionsFromABackgroundThreadRunOnTheMainThreadInOrder) {
    std::vector<int> ran;
    bool allOnMain = true;
    std::thread sdkThread([&] {
        for (int i = 0; i < 3; ++i)
            TRXMainThreadDispatcher::Instance()->Enqueue([&, i] {
                allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                ran.push_back(i);
            });
    });
    // Joined before the frame, so all three actions are queued when the single drain starts.
    sdkThread.join();
    StepFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(allOnMain);
}

TEST_F(TRXMainThreadDispatcherThreadTest, ManyThreadsEnqueueWhileFramesRun) {
    constexpr int threads = 4, perThread = 200;
    // Sized before the workers start, and each slot is filled by actions on the main thread, so
    // the workers never touch the vector themselves.
    std::vector<std::vector<int>> seen(threads);
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                dispatcher->Enqueue([&, t, i] { seen[t].push_back(i); });
            ++finished;
        });
    while (finished < threads)
        StepFrames(1);
    for (auto& w : workers)
        w.join();
    // A worker may enqueue its last actions after the loop's final drain has passed. Once all are
    // joined, one more frame picks up the rest.
    StepFrames(1);
    for (int t = 0; t < threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(perThread)) << "thread " << t;
        for (int i = 0; i < perThread; ++i)
            ASSERT_EQ(seen[t][i], i) << "each thread's actions keep their order";
    }
}

TEST_F(TRXMainThreadDispatcherThreadTest, EnqueueDoesNotWaitForTheRunningAction) {
    // The running action waits for a background thread's enqueue; were the queue locked while an
    // action runs, the enqueue could not finish.
    bool enqueuedInTime = false;
    bool laterRan = false;
    dispatcher->Enqueue([&] {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        std::thread sdkThread([&] {
            // The queued action captures the test's laterRan, not the locals of the running
            // action, which no longer exist when it runs.
            dispatcher->Enqueue([&] { laterRan = true; });
            std::lock_guard lock(m);
            // Set under the mutex, so the waiting side cannot miss the change between testing the
            // condition and going to sleep.
            done = true;
            cv.notify_all();
        });
        {
            std::unique_lock lock(m);
            // The predicate is tested before waiting too, so an enqueue that finished earlier
            // still counts.
            enqueuedInTime = cv.wait_for(lock, std::chrono::seconds(5), [&] { return done; });
        }
        // The thread uses the mutex and condition variable declared in this action, so it has to
        // end before they are destroyed.
        sdkThread.join();
    });
    StepFrames(1);
    EXPECT_TRUE(enqueuedInTime);
    EXPECT_TRUE(laterRan) << "and the action it queued runs in the same drain";
}

} // namespace
