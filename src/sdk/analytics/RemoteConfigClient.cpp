/*
 * Keeps remote configuration in three sets: defaults, fetched values and active values. Fetch
 * fills the fetched set from the server file, Activate moves it into the active set, and GetValue
 * looks in the active set, then in the defaults. Fetched values therefore stay invisible to
 * readers until Activate has run. The work happens in jobs on the task thread, with the sets
 * guarded by the mutex; availability and scenario are read when the method is called, not when its
 * job runs.
 */
#include "sdk/analytics/RemoteConfigClient.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/ServiceApp.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace sdk {

// Replaces all earlier defaults instead of merging. The change is made by the job, so GetValue
// right after this call may still give the old value; wait for the continuation.
void RemoteConfigClient::SetDefaults(Values defaults, std::function<void(const TaskResult&)> onTaskThread) {
    const bool available = _service.App().Require("Remote config SetDefaults");
    _service.RunTask(
        [this, available, defaults = std::move(defaults), onTaskThread = std::move(onTaskThread)] {
            if (available) {
                std::lock_guard lock(_mutex);
                _defaults = defaults;
            }
            const TaskResult result = available ? TaskResult::Success()
                                                : TaskResult::Failure("the service's app is not initialised");
            if (onTaskThread) _service.RunContinuation([onTaskThread, result] { onTaskThread(result); });
        });
}

void RemoteConfigClient::Fetch(std::chrono::seconds cacheExpiration,
                               std::function<void(const TaskResult&)> onMainThread) {
    const bool available = _service.App().Require("Remote config Fetch");
    const AnalyticsScenario scenario = _service.Scenario();
    const std::filesystem::path dataDir = _service.DataDir();
    {
        std::lock_guard lock(_mutex);
        // Set before the job is queued, so the status already reads Pending while the request
        // waits for its turn.
        _lastFetchStatus = FetchStatus::Pending;
    }
    _service.RunTask(
        [this, available, scenario, dataDir, cacheExpiration, onMainThread = std::move(onMainThread)] {
            TaskResult result;
            if (!available) {
                result = TaskResult::Failure("the service's app is not initialised");
            } else if (!scenario.fetchSucceeds) {
                result = TaskResult::Failure("the remote-config server could not be reached");
            } else {
                bool cached = false;
                {
                    std::lock_guard lock(_mutex);
                    // With an expiration of 3600 seconds and a last success 600 seconds ago, the
                    // server is not read. Without an earlier success, it is read whatever the
                    // expiration.
                    cached = _lastSuccessfulFetch && Clock::now() - *_lastSuccessfulFetch < cacheExpiration;
                }
                std::optional<Values> values;
                // Reads the file without holding the mutex, so getters on other threads are not
                // held up by it.
                if (!cached && !ReadServer(dataDir, values))
                    result = TaskResult::Failure("the remote-config server sent an unreadable answer");
                std::lock_guard lock(_mutex);
                if (result.succeeded && !cached) {
                    ++_serverReads;
                    // A missing server file still counts as a read but gives no values, so a set
                    // fetched earlier and not yet activated is kept.
                    if (values) _fetched = std::move(values);
                }
                if (result.succeeded) _lastSuccessfulFetch = Clock::now();
            }
            {
                // The lock taken in the branch above has ended by now; locking again inside it
                // would deadlock. The status is stored before the answer is posted, so the
                // callback does not find this fetch still pending.
                std::lock_guard lock(_mutex);
                _lastFetchStatus = result.succeeded ? FetchStatus::Success : FetchStatus::Failure;
            }
            if (onMainThread) _service.PostToMain([onMainThread, result] { onMainThread(result); });
        });
}

void RemoteConfigClient::Activate(std::function<void(const TaskResult&, bool)> onMainThread) {
    const bool available = _service.App().Require("Remote config Activate");
    const bool fails = _service.Scenario().activationFails;
    _service.RunTask([this, available, fails, onMainThread = std::move(onMainThread)] {
        TaskResult result;
        bool activated = false;
        if (!available) {
            result = TaskResult::Failure("the service's app is not initialised");
        } else if (fails) {
            result = TaskResult::Failure("the fetched values could not be activated");
        } else {
            std::lock_guard lock(_mutex);
            // With nothing fetched since the last activation, the callback gets false for
            // activated, which is not a failure.
            if (_fetched) {
                // The whole active set is replaced: if it held a and b and the new set holds only
                // a, then b falls back to its default.
                _active = std::move(*_fetched);
                // A moved-from optional still counts as filled, so without this reset the next
                // call would activate a leftover map.
                _fetched.reset();
                activated = true;
            }
        }
        if (onMainThread)
            _service.PostToMain([onMainThread, result, activated] { onMainThread(result, activated); });
    });
}

FetchStatus RemoteConfigClient::LastFetchStatus() const {
    std::lock_guard lock(_mutex);
    return _lastFetchStatus;
}

RemoteValue RemoteConfigClient::GetValue(const std::string& key) const {
    std::lock_guard lock(_mutex);
    if (const auto it = _active.find(key); it != _active.end()) return {it->second, ValueSource::Remote};
    if (const auto it = _defaults.find(key); it != _defaults.end()) return {it->second, ValueSource::Default};
    // An unknown key gives an empty text, which reads as false, 0 or "".
    return {ConfigValue(), ValueSource::Static};
}

std::vector<std::string> RemoteConfigClient::Keys() const {
    std::lock_guard lock(_mutex);
    // The set removes keys present in both maps and sorts the result; keys fetched but not
    // activated are not listed.
    std::set<std::string> keys;
    for (const auto& [key, value] : _defaults)
        keys.insert(key);
    for (const auto& [key, value] : _active)
        keys.insert(key);
    return {keys.begin(), keys.end()};
}

int RemoteConfigClient::ServerReadCount() const {
    std::lock_guard lock(_mutex);
    return _serverReads;
}

// Returning true with out empty means there is nothing to serve, because no folder is set or no
// file is found. False means the file is there but unusable. An empty JSON object gives a filled
// but empty map, which can be activated and then clears all active values.
bool RemoteConfigClient::ReadServer(const std::filesystem::path& dataDir, std::optional<Values>& out) const {
    out.reset();
    if (dataDir.empty()) return true;
    const std::filesystem::path path = dataDir / AnalyticsService::RemoteConfigFileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in) {
        engine::Log::Error("Remote config ", path.string(), ": cannot be read; fetch failed");
        return false;
    }
    const engine::Result<engine::Json> root = engine::ParseJson(text.str(), "Remote config " + path.string());
    if (!root) {
        engine::Log::Error(root.Error(), "; fetch failed");
        return false;
    }
    if (!root->is_object()) {
        engine::Log::Error("Remote config ", path.string(),
                           ": expected a JSON object of key to value; fetch failed");
        return false;
    }
    Values values;
    for (const auto& [key, value] : root->items())
        values[key] = ConfigValue::FromJson(value);
    // Assigned only after every check has passed, so out stays empty on failure.
    out = std::move(values);
    return true;
}

void RemoteConfigClient::Reset() {
    std::lock_guard lock(_mutex);
    _defaults.clear();
    _active.clear();
    _fetched.reset();
    _lastFetchStatus = FetchStatus::NoFetchYet;
    _lastSuccessfulFetch.reset();
    _serverReads = 0;
}

} // namespace sdk
