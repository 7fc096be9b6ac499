#pragma once
// Stand-in for the analytics, remote-configuration, crash-report and push-messaging service. One
// instance per process, like the real SDK. Nothing reaches the network: records go to JSON-lines files
// in the data directory, remote values come from "remote_config.json" there, and the scenario decides
// the dependency check, fetch and activation outcomes and the latency of every asynchronous answer.
// Answers come on the main thread through engine::MainThread, except the plain continuation of
// "set defaults", which runs on the service's own task thread.

#include "sdk/analytics/AnalyticsScenario.h"
#include "sdk/analytics/TaskThread.h"
#include "sdk/common/StandInService.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

namespace sdk {

class ServiceApp;
class AnalyticsClient;
class CrashReporter;
class RemoteConfigClient;
class MessagingClient;

class AnalyticsService : public StandInService<AnalyticsScenario> {
public:
    static constexpr const char* EventsFileName = "analytics_events.jsonl";
    static constexpr const char* CrashFileName = "crash_reports.jsonl";
    static constexpr const char* RemoteConfigFileName = "remote_config.json";

    static AnalyticsService& Get();

    // The app passes its persistent data folder; tests a temporary one. An empty folder keeps records
    // in memory only and serves no remote values.
    void Configure(std::filesystem::path dataDir, AnalyticsScenario scenario = {});
    std::filesystem::path DataDir() const;

    ServiceApp& App() { return *_app; }
    AnalyticsClient& Analytics() { return *_analytics; }
    CrashReporter& Crash() { return *_crash; }
    RemoteConfigClient& RemoteConfig() { return *_remoteConfig; }
    MessagingClient& Messaging() { return *_messaging; }

    // Back to a fresh install: work and answers not yet delivered are dropped, records are cleared,
    // the scenario is the default one and no data folder is set. Waits for a running task first.
    // Main thread only; for tests.
    void Reset();
    // Waits until the task thread has nothing queued or running (delayed answers included).
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // For the clients. Runs `job` on the task thread after the scenario's latency.
    void RunTask(std::function<void()> job);
    // Runs `job` on the task thread at once (continuations of finished tasks).
    void RunContinuation(std::function<void()> job);
    // Hands `answer` to the main thread.
    void PostToMain(std::function<void()> answer);
    bool IsTaskThread() const { return _tasks.IsCurrent(); }

private:
    AnalyticsService();
    ~AnalyticsService();
    std::uint64_t CallerGeneration() const;
    void Schedule(std::chrono::milliseconds delay, std::function<void()> job);

    std::filesystem::path _dataDir; // under _mutex
    // Bumped by Reset; work started before it finds its generation stale and does nothing.
    std::atomic<std::uint64_t> _generation{1};
    std::unique_ptr<ServiceApp> _app;
    std::unique_ptr<AnalyticsClient> _analytics;
    std::unique_ptr<CrashReporter> _crash;
    std::unique_ptr<RemoteConfigClient> _remoteConfig;
    std::unique_ptr<MessagingClient> _messaging;
    // Last, so it stops before the clients that its jobs use are destroyed.
    TaskThread _tasks{"Analytics service task thread"};
};

} // namespace sdk
