/*
 * Keeps a mutex-guarded first-in, first-out queue of actions that threads post and Drain runs on
 * its caller's thread. The same state records which thread counts as the main one.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Log.h"

#include <deque>
#include <exception>
#include <mutex>

namespace engine {

namespace {
struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
    // Until MarkCurrent is called, this is the thread that first touched the queue.
    std::thread::id mainId = std::this_thread::get_id();
};
Queue& Q() {
    static Queue q;
    return q;
}
} // namespace

void MainThread::Post(std::function<void()> action) {
    // Calling an empty function would throw in Drain, so it is not queued.
    if (!action) return;
    std::lock_guard lock(Q().mutex);
    Q().actions.push_back(std::move(action));
}

int MainThread::Drain() {
    int ran = 0;
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(Q().mutex);
            if (Q().actions.empty()) break;
            // The action leaves the queue before it runs, so one that throws is not retried, and
            // PendingCount excludes the one running.
            action = std::move(Q().actions.front());
            Q().actions.pop_front();
        }
        // Run outside the lock so the action may post again and other threads are never blocked by it.
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error("Main-thread action failed: ", e.what());
        } catch (...) {
            Log::Error("Main-thread action failed with an unknown error");
        }
        // Failed actions count too.
        ++ran;
    }
    return ran;
}

void MainThread::MarkCurrent() {
    std::lock_guard lock(Q().mutex);
    Q().mainId = std::this_thread::get_id();
}

bool MainThread::IsCurrent() {
    std::lock_guard lock(Q().mutex);
    return Q().mainId == std::this_thread::get_id();
}

int MainThread::PendingCount() {
    std::lock_guard lock(Q().mutex);
    return static_cast<int>(Q().actions.size());
}

void MainThread::Clear() {
    std::lock_guard lock(Q().mutex);
    Q().actions.clear();
}

} // namespace engine
