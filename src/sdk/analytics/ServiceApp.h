#pragma once
// The service's default app: the platform-dependency check that must answer "available" before the
// other parts of the service accept calls.

#include "sdk/analytics/DependencyStatus.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

namespace sdk {

class AnalyticsService;

class ServiceApp {
public:
    explicit ServiceApp(AnalyticsService& service) : _service(service) {}

    // Checks, and on the real platform tries to fix, the services the SDK needs. The answer comes on
    // the main thread after the scenario's latency.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onMainThread);
    // True once a check has answered Available.
    bool IsAvailable() const;
    std::optional<DependencyStatus> LastStatus() const;
    int CheckCount() const;
    // For the other clients: false, with an error naming `operation`, while the app is not available.
    bool Require(std::string_view operation) const;

private:
    friend class AnalyticsService;
    void Reset();

    AnalyticsService& _service;
    mutable std::mutex _mutex;
    std::optional<DependencyStatus> _lastStatus;
    bool _available = false;
    int _checkCount = 0;
};

} // namespace sdk
