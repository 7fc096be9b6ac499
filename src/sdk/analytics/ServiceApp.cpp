/*
 * Runs the dependency check on the service's task thread and keeps its outcome under a mutex, so
 * that Require can gate calls made from other threads. The outcome is stored before the callback
 * is posted to the main thread, so code reacting to an Available answer can go on to use the gated
 * clients.
 */
#include "sdk/analytics/ServiceApp.h"

#include "engine/core/Log.h"
#include "sdk/analytics/AnalyticsService.h"

namespace sdk {

void ServiceApp::CheckAndFixDependencies(std::function<void(DependencyStatus)> onMainThread) {
    const DependencyStatus status = _service.Scenario().dependencyStatus;
    _service.RunTask([this, status, onMainThread = std::move(onMainThread)] {
        {
            std::lock_guard lock(_mutex);
            _lastStatus = status;
            // Sticky: a failing check after a good one changes _lastStatus but not _available;
            // only Reset takes it back.
            _available = _available || status == DependencyStatus::Available;
            ++_checkCount;
        }
        if (onMainThread) _service.PostToMain([status, onMainThread] { onMainThread(status); });
    });
}

bool ServiceApp::IsAvailable() const {
    std::lock_guard lock(_mutex);
    return _available;
}

std::optional<DependencyStatus> ServiceApp::LastStatus() const {
    std::lock_guard lock(_mutex);
    return _lastStatus;
}

int ServiceApp::CheckCount() const {
    std::lock_guard lock(_mutex);
    return _checkCount;
}

bool ServiceApp::Require(std::string_view operation) const {
    if (IsAvailable()) return true;
    engine::Log::Error("Analytics service: ", operation,
                       " called before the dependency check answered Available; call ignored");
    return false;
}

void ServiceApp::Reset() {
    std::lock_guard lock(_mutex);
    _lastStatus.reset();
    _available = false;
    _checkCount = 0;
}

} // namespace sdk
