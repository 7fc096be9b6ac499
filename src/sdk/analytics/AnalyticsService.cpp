/*
 * Owns the service's parts and carries their work: jobs go to a task queue and answers to the
 * main-thread queue. Each is stamped with its caller's generation and dropped if Reset has raised
 * the generation before it starts, so leftovers do not run against the fresh state.
 */
#include "sdk/analytics/AnalyticsService.h"

#include "engine/core/Assert.h"
#include "engine/core/MainThread.h"
#include "engine/core/StaticState.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/analytics/CrashReporter.h"
#include "sdk/analytics/MessagingClient.h"
#include "sdk/analytics/RemoteConfigClient.h"
#include "sdk/analytics/ServiceApp.h"

namespace sdk {

namespace {
// The generation of the task or answer running on this thread; 0 outside them.
thread_local std::uint64_t t_generation = 0;

// Restores the earlier value even when the job throws, and so can be nested.
struct GenerationScope {
    std::uint64_t previous;
    explicit GenerationScope(std::uint64_t generation) : previous(t_generation) { t_generation = generation; }
    ~GenerationScope() { t_generation = previous; }
};
} // namespace

AnalyticsService& AnalyticsService::Get() {
    static AnalyticsService service;
    // Each test world starts from a fresh install of the service.
    static const bool registered =
        (engine::StaticState::AddReset("sdk.AnalyticsService", [] { service.Reset(); }), true);
    (void)registered;
    return service;
}

AnalyticsService::AnalyticsService()
    : _app(std::make_unique<ServiceApp>(*this)), _analytics(std::make_unique<AnalyticsClient>(*this)),
      _crash(std::make_unique<CrashReporter>(*this)),
      _remoteConfig(std::make_unique<RemoteConfigClient>(*this)),
      _messaging(std::make_unique<MessagingClient>(*this)) {}

// Defined where the parts' types are complete, as unique_ptr needs to delete them.
AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::Configure(std::filesystem::path dataDir, AnalyticsScenario scenario) {
    {
        std::lock_guard lock(_mutex);
        _dataDir = dataDir;
        _scenario = scenario;
    }
    // An empty folder must give an empty path; joining it with the file name would give a path
    // relative to the working directory.
    _analytics->SetFile(dataDir.empty() ? std::filesystem::path() : dataDir / EventsFileName);
    _crash->SetFile(dataDir.empty() ? std::filesystem::path() : dataDir / CrashFileName);
}

std::filesystem::path AnalyticsService::DataDir() const {
    std::lock_guard lock(_mutex);
    return _dataDir;
}

void AnalyticsService::Reset() {
    ENGINE_ASSERT(!IsTaskThread(), "Reset from the service's task thread");
    // Raised so that answers already posted to the main thread, which clearing `_tasks` does not
    // remove, are recognised as old.
    _generation.fetch_add(1);
    _tasks.Clear();
    Configure({}, {});
    _app->Reset();
    _analytics->Reset();
    _crash->Reset();
    _remoteConfig->Reset();
    _messaging->Reset();
}

bool AnalyticsService::WaitIdle(std::chrono::milliseconds timeout) {
    return _tasks.WaitIdle(timeout);
}

std::uint64_t AnalyticsService::CallerGeneration() const {
    // Work started inside a job inherits that job's stamp. If a job of generation 4 is still
    // running when Reset makes it 5, what it posts is stamped 4 and dropped.
    return t_generation != 0 ? t_generation : _generation.load();
}

void AnalyticsService::Schedule(std::chrono::milliseconds delay, std::function<void()> job) {
    const std::uint64_t generation = CallerGeneration();
    _tasks.Schedule(delay, [this, generation, job = std::move(job)] {
        if (generation != _generation.load()) return;
        GenerationScope scope(generation);
        job();
    });
}

void AnalyticsService::RunTask(std::function<void()> job) {
    // The latency is read now, so a later Configure does not change the delay of a job already
    // queued.
    Schedule(std::chrono::milliseconds(Scenario().latencyMs), std::move(job));
}

void AnalyticsService::RunContinuation(std::function<void()> job) {
    // Skips the scenario's latency but still goes through the queue and its generation check.
    Schedule(std::chrono::milliseconds(0), std::move(job));
}

void AnalyticsService::PostToMain(std::function<void()> answer) {
    // An empty function would throw when called, so nothing is posted for it.
    if (!answer) return;
    const std::uint64_t generation = CallerGeneration();
    engine::MainThread::Post([this, generation, answer = std::move(answer)] {
        if (generation != _generation.load()) return;
        // Lets calls made from the answer pass on its generation.
        GenerationScope scope(generation);
        answer();
    });
}

} // namespace sdk
