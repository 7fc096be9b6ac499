#pragma once
// The service's own worker thread: runs jobs in order of due time (then of scheduling), the way the
// real service runs its tasks and their plain continuations off the main thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace sdk {

class TaskThread {
public:
    explicit TaskThread(std::string name);
    ~TaskThread();
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    // Callable from any thread, the task thread included. The thread starts with the first job.
    void Schedule(std::chrono::milliseconds delay, std::function<void()> job);
    // Drops every queued job and waits for a running one to end. Not from the task thread itself.
    void Clear();
    // Waits until no job is queued or running; false when `timeout` passed first.
    bool WaitIdle(std::chrono::milliseconds timeout);
    bool IsCurrent() const;

private:
    using Clock = std::chrono::steady_clock;
    void Run();

    const std::string _name;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::map<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> _jobs;
    std::uint64_t _nextSequence = 0;
    bool _running = false;
    bool _stopping = false;
    std::thread _thread;
    std::thread::id _threadId;
};

} // namespace sdk
