#pragma once
// The timing of an ad network stand-in: work due after a delay in the world's real time (the manual
// clock in tests), run on the main thread in the input phase of the frame, or handed to the network's
// own worker thread. Latencies therefore follow the frame clock, while the threads are real.
//
// Every delivery is pumped by AdDeliverySystem, which the first scheduled job installs into the
// current world (through the main-thread queue, so never while the world iterates its systems).

#include "sdk/ads/CallbackThread.h"
#include "sdk/analytics/TaskThread.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace sdk {

class AdDelivery {
public:
    explicit AdDelivery(std::string threadName);
    ~AdDelivery();
    AdDelivery(const AdDelivery&) = delete;
    AdDelivery& operator=(const AdDelivery&) = delete;

    // Runs `job` once `delaySeconds` of real time have passed, on `thread`. Callable from any thread;
    // from another thread the delay counts from the next frame. A delay of 0 means the next frame.
    void After(double delaySeconds, CallbackThread thread, std::function<void()> job);
    // Drops everything not yet run and waits for a running worker job. Work scheduled before is never
    // run afterwards. Main thread only.
    void Reset();
    // Waits until the worker thread has nothing queued or running.
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Jobs not yet due or not yet handed over.
    int PendingCount() const;
    bool IsWorkerThread() const { return _worker.IsCurrent(); }

    // Main thread: runs what is due at `now` (world real seconds) in every delivery.
    static void PumpAll(double now);

private:
    struct Job {
        double due = 0.0;
        bool dueKnown = false;
        double delay = 0.0;
        std::uint64_t order = 0;
        std::uint64_t generation = 0;
        CallbackThread thread = CallbackThread::Main;
        std::function<void()> work;
    };
    void Pump(double now);
    void Run(const Job& job);
    std::uint64_t CallerGeneration() const;
    static void EnsurePumped();

    mutable std::mutex _mutex;
    std::vector<Job> _jobs;
    std::uint64_t _nextOrder = 0;
    std::atomic<std::uint64_t> _generation{1};
    // Last, so its thread stops before the rest of the delivery goes away.
    TaskThread _worker;
};

} // namespace sdk
