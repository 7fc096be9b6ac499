/*
 * Records what would accompany a crash report, in memory and as JSON lines. Each setter first asks
 * the app through Require and drops the call if refused, then changes its member and appends a
 * line under the same lock, so the file has the lines in the order of the changes. The getters
 * return copies taken under that lock.
 */
#include "sdk/analytics/CrashReporter.h"

#include "engine/core/Log.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/ServiceApp.h"

#include <nlohmann/json.hpp>

namespace sdk {

namespace {
// The limit counts bytes: a text of 1024 passes unchanged, one of 1025 loses its last byte.
std::string Trimmed(const std::string& text, std::string_view what) {
    if (text.size() <= CrashReporter::MaxKeyOrValueLength) return text;
    engine::Log::Warning("Crash reporter: ", what, " longer than ", CrashReporter::MaxKeyOrValueLength,
                         " characters; trimmed");
    return text.substr(0, CrashReporter::MaxKeyOrValueLength);
}
} // namespace

void CrashReporter::Log(const std::string& message) {
    if (!_service.App().Require("Crash reporter Log")) return;
    std::lock_guard lock(_mutex);
    _logs.push_back(message);
    // The JSON library turns a list of pairs that each start with a string into an object, so this
    // writes one object, not an array.
    _file.Append({{"type", "log"}, {"message", message}});
}

void CrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
    if (!_service.App().Require("Crash reporter SetCustomKey")) return;
    const std::string k = Trimmed(key, "custom key");
    const std::string v = Trimmed(value, "custom key value");
    std::lock_guard lock(_mutex);
    // Only a new key can be refused; with 64 keys stored, an existing one can still be changed.
    // The test uses the trimmed key, so long keys with the same first 1024 bytes are one key.
    if (!_customKeys.contains(k) && _customKeys.size() == MaxCustomKeys) {
        engine::Log::Warning("Crash reporter: more than ", MaxCustomKeys, " custom keys; \"", k,
                             "\" dropped");
        return;
    }
    _customKeys[k] = v;
    _file.Append({{"type", "custom_key"}, {"key", k}, {"value", v}});
}

void CrashReporter::SetUserId(const std::string& id) {
    if (!_service.App().Require("Crash reporter SetUserId")) return;
    const std::string trimmed = Trimmed(id, "user id");
    std::lock_guard lock(_mutex);
    _userId = trimmed;
    _file.Append({{"type", "user_id"}, {"value", trimmed}});
}

void CrashReporter::SetReportUncaughtExceptionsAsFatal(bool value) {
    if (!_service.App().Require("Crash reporter SetReportUncaughtExceptionsAsFatal")) return;
    std::lock_guard lock(_mutex);
    _uncaughtAsFatal = value;
    _file.Append({{"type", "setting"}, {"reportUncaughtExceptionsAsFatal", value}});
}

std::vector<std::string> CrashReporter::Logs() const {
    std::lock_guard lock(_mutex);
    return _logs;
}

std::map<std::string, std::string> CrashReporter::CustomKeys() const {
    std::lock_guard lock(_mutex);
    return _customKeys;
}

std::string CrashReporter::UserId() const {
    std::lock_guard lock(_mutex);
    return _userId;
}

bool CrashReporter::ReportsUncaughtExceptionsAsFatal() const {
    std::lock_guard lock(_mutex);
    return _uncaughtAsFatal;
}

// Clears memory only; the file path and the lines already written are left alone.
void CrashReporter::Reset() {
    std::lock_guard lock(_mutex);
    _logs.clear();
    _customKeys.clear();
    _userId.clear();
    _uncaughtAsFatal = false;
}

} // namespace sdk
