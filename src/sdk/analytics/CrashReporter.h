#pragma once
// The crash-report part of the service: breadcrumb log lines, custom keys and the user id that would
// go with the next crash report, and the setting that reports uncaught exceptions as fatal. Kept in
// memory and appended to the crash file as JSON lines.

#include "sdk/analytics/JsonLinesFile.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace sdk {

class AnalyticsService;

class CrashReporter {
public:
    static constexpr std::size_t MaxCustomKeys = 64;
    static constexpr std::size_t MaxKeyOrValueLength = 1024;

    explicit CrashReporter(AnalyticsService& service) : _service(service) {}

    void Log(const std::string& message);
    void SetCustomKey(const std::string& key, const std::string& value);
    void SetUserId(const std::string& id);
    void SetReportUncaughtExceptionsAsFatal(bool value);

    std::vector<std::string> Logs() const;
    std::map<std::string, std::string> CustomKeys() const;
    std::string UserId() const;
    bool ReportsUncaughtExceptionsAsFatal() const;

private:
    friend class AnalyticsService;
    void SetFile(std::filesystem::path path) { _file.SetPath(std::move(path)); }
    void Reset();

    AnalyticsService& _service;
    JsonLinesFile _file;
    mutable std::mutex _mutex;
    std::vector<std::string> _logs;
    std::map<std::string, std::string> _customKeys;
    std::string _userId;
    bool _uncaughtAsFatal = false;
};

} // namespace sdk
