/*
 * Runs delayed jobs one at a time on a single worker thread. Schedule puts them into a map sorted
 * by due time and sequence number, and Run takes them from its front. One mutex guards the queue
 * and the flags; _wake tells the worker of new jobs or of stopping, _idle tells waiters that a job
 * has ended.
 */
#include "sdk/analytics/TaskThread.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <exception>

namespace sdk {

TaskThread::TaskThread(std::string name) : _name(std::move(name)) {}

TaskThread::~TaskThread() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

void TaskThread::Schedule(std::chrono::milliseconds delay, std::function<void()> job) {
    if (!job) return;
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        // The sequence number keeps keys unique: of two jobs due at the same instant, the second
        // would otherwise be refused by emplace and lost.
        _jobs.emplace(std::make_pair(Clock::now() + delay, _nextSequence++), std::move(job));
        if (!_thread.joinable()) {
            _thread = std::thread([this] { Run(); });
            _threadId = _thread.get_id();
        }
    }
    _wake.notify_all();
}

void TaskThread::Clear() {
    std::unique_lock lock(_mutex);
    ENGINE_ASSERT(!(_thread.joinable() && std::this_thread::get_id() == _threadId),
                  "Clear from the task thread");
    _jobs.clear();
    _idle.notify_all();
    _idle.wait(lock, [this] { return !_running; });
}

bool TaskThread::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    return _idle.wait_for(lock, timeout, [this] { return !_running && _jobs.empty(); });
}

bool TaskThread::IsCurrent() const {
    std::lock_guard lock(_mutex);
    return _thread.joinable() && std::this_thread::get_id() == _threadId;
}

void TaskThread::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        if (_stopping) break;
        if (_jobs.empty()) {
            _wake.wait(lock);
            continue;
        }
        const auto due = _jobs.begin()->first.first;
        if (Clock::now() < due) {
            // A new job ends this wait early and the front is looked at again: with one job due in
            // 300 ms, another scheduled for 50 ms still runs first.
            _wake.wait_until(lock, due);
            continue;
        }
        std::function<void()> job = std::move(_jobs.begin()->second);
        _jobs.erase(_jobs.begin());
        _running = true;
        lock.unlock();
        // Outside the lock: a job schedules its own continuations.
        try {
            job();
        } catch (const std::exception& e) {
            engine::Log::Error(_name, ": task failed: ", e.what());
        } catch (...) {
            engine::Log::Error(_name, ": task failed with an unknown error");
        }
        // Destroys the captures while the mutex is free and before the thread counts as idle, so a
        // captured object's destructor can call Schedule without a deadlock.
        job = nullptr;
        lock.lock();
        _running = false;
        _idle.notify_all();
    }
    _running = false;
    _idle.notify_all();
}

} // namespace sdk
