#pragma once
// The remote-configuration part of the service. The "server" is the file "remote_config.json" in the
// data directory: a JSON object from key to value. Fetched values wait until they are activated;
// until then, and for keys the server lacks, the getters answer from the defaults, and for keys
// without a default with the empty text (false, 0, 0.0).

#include "sdk/analytics/ConfigValue.h"
#include "sdk/analytics/TaskResult.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

class AnalyticsService;

enum class FetchStatus { NoFetchYet, Pending, Success, Failure };
enum class ValueSource { Static, Default, Remote };

struct RemoteValue {
    ConfigValue value;
    ValueSource source = ValueSource::Static;
};

class RemoteConfigClient {
public:
    using Values = std::map<std::string, ConfigValue>;

    explicit RemoteConfigClient(AnalyticsService& service) : _service(service) {}

    // Replaces the defaults. The continuation runs on the service's task thread, not the main thread.
    void SetDefaults(Values defaults, std::function<void(const TaskResult&)> onTaskThread);
    // Fetches from the server unless the last successful fetch is younger than `cacheExpiration`. A
    // server without the file has no new values, which is still a success. The answer comes on the
    // main thread; LastFetchStatus already reflects it.
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void(const TaskResult&)> onMainThread);
    // Makes the fetched values current; `activated` is false when there was nothing new to activate.
    void Activate(std::function<void(const TaskResult&, bool activated)> onMainThread);
    FetchStatus LastFetchStatus() const;

    RemoteValue GetValue(const std::string& key) const;
    bool GetBool(const std::string& key) const { return GetValue(key).value.AsBool(); }
    std::int64_t GetInt64(const std::string& key) const { return GetValue(key).value.AsInt64(); }
    double GetDouble(const std::string& key) const { return GetValue(key).value.AsDouble(); }
    std::string GetString(const std::string& key) const { return GetValue(key).value.AsString(); }
    // Keys with a default or an activated value.
    std::vector<std::string> Keys() const;
    // Fetches that read the server (cache hits and failures not counted).
    int ServerReadCount() const;

private:
    friend class AnalyticsService;
    void Reset();
    // Reads the server file; false with an error logged when it is unreadable.
    bool ReadServer(const std::filesystem::path& dataDir, std::optional<Values>& out) const;

    using Clock = std::chrono::steady_clock;
    AnalyticsService& _service;
    mutable std::mutex _mutex;
    Values _defaults;
    Values _active;
    std::optional<Values> _fetched; // waiting for activation
    FetchStatus _lastFetchStatus = FetchStatus::NoFetchYet;
    std::optional<Clock::time_point> _lastSuccessfulFetch;
    int _serverReads = 0;
};

} // namespace sdk
