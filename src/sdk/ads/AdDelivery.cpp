/*
 * Queues delayed jobs per delivery and starts them from the frame pump. After stamps each job with
 * a generation, Pump picks out what is due, and Run executes it on the main thread or passes it to
 * the worker. Reset raises the generation, which makes earlier jobs stale wherever they wait. One
 * mutex guards each queue and another the list of deliveries; neither is held while a job runs.
 */
#include "sdk/ads/AdDelivery.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "sdk/ads/AdDeliverySystem.h"

#include <algorithm>
#include <exception>

namespace sdk {

namespace {

// Built on first use, so a delivery that is itself a static object can register during start-up.
std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<AdDelivery*>& Deliveries() {
    static std::vector<AdDelivery*> deliveries;
    return deliveries;
}

// The delivery and generation of the job running on this thread; none outside jobs. A job of one
// network may schedule work of another (a banner failing over to the next network), which then takes
// that other delivery's own generation.
thread_local const AdDelivery* t_delivery = nullptr;
// 0 means no job is running here; real generations start at 1.
thread_local std::uint64_t t_generation = 0;

// Restores the previous values instead of clearing them, so a nested scope gives the outer job its
// own back.
struct GenerationScope {
    const AdDelivery* previousDelivery;
    std::uint64_t previous;
    GenerationScope(const AdDelivery* delivery, std::uint64_t generation)
        : previousDelivery(t_delivery), previous(t_generation) {
        t_delivery = delivery;
        t_generation = generation;
    }
    ~GenerationScope() {
        t_delivery = previousDelivery;
        t_generation = previous;
    }
};

// An exception ends here, so the other due jobs of the frame still run and none escapes on the
// worker thread.
void RunGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        engine::Log::Error("Ad network callback failed: ", e.what());
    } catch (...) {
        engine::Log::Error("Ad network callback failed with an unknown error");
    }
}

} // namespace

AdDelivery::AdDelivery(std::string threadName) : _worker(std::move(threadName)) {
    std::lock_guard lock(RegistryMutex());
    Deliveries().push_back(this);
}

AdDelivery::~AdDelivery() {
    std::lock_guard lock(RegistryMutex());
    std::erase(Deliveries(), this);
}

// A job passes its own generation on to what it schedules. If Reset raises 1 to 2 while a worker
// job of generation 1 runs, its follow-up is still stamped 1 and Run discards it.
std::uint64_t AdDelivery::CallerGeneration() const {
    return t_delivery == this && t_generation != 0 ? t_generation : _generation.load();
}

void AdDelivery::After(double delaySeconds, CallbackThread thread, std::function<void()> job) {
    if (!job) return;
    Job entry;
    entry.delay = std::max(0.0, delaySeconds);
    entry.thread = thread;
    entry.generation = CallerGeneration();
    entry.work = std::move(job);
    if (engine::MainThread::IsCurrent() && engine::World::CurrentOrNull()) {
        entry.due = engine::Time::RealtimeSinceStartup() + entry.delay;
        entry.dueKnown = true;
    }
    {
        std::lock_guard lock(_mutex);
        entry.order = _nextOrder++;
        _jobs.push_back(std::move(entry));
    }
    EnsurePumped();
}

void AdDelivery::EnsurePumped() {
    // The initializer of a local static runs once, so the reset hook is added a single time.
    static const bool registered =
        (engine::StaticState::AddReset("sdk.AdDeliverySystem", [] { AdDeliverySystem::ForgetInstalled(); }),
         true);
    (void)registered;
    if (engine::MainThread::IsCurrent()) {
        engine::World* world = engine::World::CurrentOrNull();
        if (world && world->FindSystem<AdDeliverySystem>()) return;
    } else if (AdDeliverySystem::Installed()) {
        return;
    }
    engine::MainThread::Post([] { AdDeliverySystem::InstallIntoCurrentWorld(); });
}

void AdDelivery::PumpAll(double now) {
    std::vector<AdDelivery*> deliveries;
    {
        std::lock_guard lock(RegistryMutex());
        // The copy lets the lock go before any job runs; a job that creates a delivery needs the
        // same lock.
        deliveries = Deliveries();
    }
    for (AdDelivery* delivery : deliveries)
        delivery->Pump(now);
}

void AdDelivery::Pump(double now) {
    std::vector<Job> due;
    {
        std::lock_guard lock(_mutex);
        for (Job& job : _jobs) {
            if (!job.dueKnown) {
                job.due = now + job.delay;
                job.dueKnown = true;
            }
        }
        std::vector<Job> later;
        for (Job& job : _jobs)
            (job.due <= now ? due : later).push_back(std::move(job));
        _jobs = std::move(later);
    }
    // Jobs due at 1.2 and 1.0 that are both picked up at 1.3 run with 1.0 first; equal times keep
    // the order of scheduling.
    std::sort(due.begin(), due.end(),
              [](const Job& a, const Job& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // Outside the lock: a job schedules the network's next steps.
    for (const Job& job : due)
        Run(job);
}

void AdDelivery::Run(const Job& job) {
    // Jobs picked out by Pump have already left the queue, so if one of them calls Reset, only
    // this check stops the rest.
    if (job.generation != _generation.load()) return;
    if (job.thread == CallbackThread::Main) {
        GenerationScope scope(this, job.generation);
        RunGuarded(job.work);
        return;
    }
    _worker.Schedule(std::chrono::milliseconds(0), [this, generation = job.generation, work = job.work] {
        // Checked again because Reset may come between the handover and the start.
        if (generation != _generation.load()) return;
        GenerationScope scope(this, generation);
        RunGuarded(work);
    });
}

void AdDelivery::Reset() {
    ENGINE_ASSERT(!_worker.IsCurrent(), "Reset from the network's worker thread");
    // Raised before the queue is cleared, so whatever a still running job adds afterwards carries
    // an old generation and is dropped.
    _generation.fetch_add(1);
    {
        std::lock_guard lock(_mutex);
        _jobs.clear();
    }
    _worker.Clear();
}

bool AdDelivery::WaitIdle(std::chrono::milliseconds timeout) {
    return _worker.WaitIdle(timeout);
}

int AdDelivery::PendingCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_jobs.size());
}

} // namespace sdk
