#pragma once
// The analytics part of the service: events with parameters, user properties and the user id,
// appended to the events file as JSON lines and kept in memory for inspection. Names and values are
// checked against the service's limits; what breaks them is dropped or trimmed with a warning, as the
// real service does.

#include "sdk/analytics/AnalyticsParameter.h"
#include "sdk/analytics/JsonLinesFile.h"
#include "sdk/analytics/TaskResult.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace sdk {

class AnalyticsService;

struct RecordedEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class AnalyticsClient {
public:
    static constexpr std::size_t MaxNameLength = 40;
    static constexpr std::size_t MaxParameters = 25;
    static constexpr std::size_t MaxTextValueLength = 100;
    static constexpr std::size_t MaxPropertyNameLength = 24;
    static constexpr std::size_t MaxPropertyValueLength = 36;
    static constexpr std::size_t MaxUserIdLength = 256;

    explicit AnalyticsClient(AnalyticsService& service) : _service(service) {}

    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetUserId(const std::string& id);
    // The id of this app installation; the answer comes on the main thread.
    void GetAnalyticsInstanceId(std::function<void(const TaskResult&, const std::string&)> onMainThread);

    // Every accepted record in order, as written to the file.
    std::vector<nlohmann::json> Records() const;
    std::vector<RecordedEvent> Events() const;
    std::map<std::string, std::string> UserProperties() const;
    std::string UserId() const;

private:
    friend class AnalyticsService;
    void SetFile(std::filesystem::path path) { _file.SetPath(std::move(path)); }
    void Reset();
    void RecordLocked(nlohmann::json line);

    AnalyticsService& _service;
    JsonLinesFile _file;
    mutable std::mutex _mutex;
    std::vector<nlohmann::json> _records;
    std::vector<RecordedEvent> _events;
    std::map<std::string, std::string> _userProperties;
    std::string _userId;
    std::string _instanceId;
};

} // namespace sdk
