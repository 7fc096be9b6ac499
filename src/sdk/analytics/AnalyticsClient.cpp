/*
 * Checks events, user properties and user ids, then keeps what passes in memory and appends it to
 * the file. Each of these calls first asks the service's app whether it may run, validates without
 * the lock, and takes `_mutex` just for storing. The instance id goes another way: a service task
 * creates or reads it, and the answer travels back through the main-thread queue.
 */
#include "sdk/analytics/AnalyticsClient.h"

#include "engine/core/Log.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/ServiceApp.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <random>
#include <string_view>

namespace sdk {

namespace {

// CheckName applies these to event, parameter and property names alike. The underscore is part of
// the match: "ga_level" is refused, "gaming" is not.
constexpr std::array<std::string_view, 3> ReservedPrefixes = {"firebase_", "google_", "ga_"};
// Names the service logs by itself; an app may not send them.
constexpr std::array<std::string_view, 16> ReservedEventNames = {
    "ad_activeview",        "ad_click",    "ad_exposure",     "ad_query",
    "app_clear_data",       "app_remove",  "app_update",      "error",
    "first_open",           "first_visit", "in_app_purchase", "notification_open",
    "notification_receive", "os_update",   "session_start",   "user_engagement"};
// Refused by SetUserProperty in addition to the prefixes above.
constexpr std::array<std::string_view, 3> ReservedPropertyNames = {"first_open_time",
                                                                   "last_deep_link_referrer", "user_id"};

// Why `name` is refused, or empty when it is a valid name.
std::string CheckName(std::string_view name, std::size_t maxLength) {
    // Each answer completes a sentence that the caller begins with the name, as in: event name
    // "2fast" does not begin with a letter. The empty case must come first, since front() below
    // needs a character.
    if (name.empty()) return "is empty";
    if (name.size() > maxLength) return "is longer than " + std::to_string(maxLength) + " characters";
    // The cast keeps bytes above 127 from arriving as negative values, for which isalpha is
    // undefined.
    if (!std::isalpha(static_cast<unsigned char>(name.front()))) return "does not begin with a letter";
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return "holds characters other than letters, digits and underscores";
    for (const auto prefix : ReservedPrefixes)
        if (name.starts_with(prefix)) return "uses the reserved prefix " + std::string(prefix);
    return {};
}

std::string NewInstanceId() {
    std::random_device seed;
    // One draw supplies the upper half of the 64-bit seed and another is mixed into the lower
    // half.
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    static constexpr char Hex[] = "0123456789abcdef";
    // The id is 32 lower-case hex digits. As 16 divides the generator's range evenly, each digit
    // is equally likely.
    std::string id(32, '0');
    for (char& c : id)
        c = Hex[random() % 16];
    return id;
}

} // namespace

// A bad or reserved event name drops the whole event, a bad parameter name drops just that
// parameter, and an overlong text is shortened.
void AnalyticsClient::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!_service.App().Require("LogEvent")) return;
    if (const std::string why = CheckName(name, MaxNameLength); !why.empty()) {
        engine::Log::Warning("Analytics service: event name \"", name, "\" ", why, "; event dropped");
        return;
    }
    if (std::find(ReservedEventNames.begin(), ReservedEventNames.end(), name) != ReservedEventNames.end()) {
        engine::Log::Warning("Analytics service: event name \"", name, "\" is reserved; event dropped");
        return;
    }
    RecordedEvent event{name, {}};
    nlohmann::json params = nlohmann::json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        // The limit counts kept parameters, so one dropped for its name takes no place. With 26
        // valid ones, the first 25 are kept and the 26th ends the loop.
        if (event.parameters.size() == MaxParameters) {
            engine::Log::Warning("Analytics service: event \"", name, "\" has more than ", MaxParameters,
                                 " parameters; the rest are dropped");
            break;
        }
        if (const std::string why = CheckName(parameter.Name(), MaxNameLength); !why.empty()) {
            engine::Log::Warning("Analytics service: parameter \"", parameter.Name(), "\" of event \"", name,
                                 "\" ", why, "; parameter dropped");
            continue;
        }
        AnalyticsParameter kept = parameter;
        // Text() is null for numbers, so just text values are measured; a text of 130 keeps its
        // first 100.
        if (const std::string* text = parameter.Text(); text && text->size() > MaxTextValueLength) {
            engine::Log::Warning("Analytics service: value of parameter \"", parameter.Name(),
                                 "\" of event \"", name, "\" is longer than ", MaxTextValueLength,
                                 " characters; trimmed");
            kept = AnalyticsParameter(parameter.Name(), text->substr(0, MaxTextValueLength));
        }
        // Must precede the push, which moves `kept` away. If a name comes twice, the JSON object
        // holds the later value while the event's list holds both.
        params[kept.Name()] = kept.ValueJson();
        event.parameters.push_back(std::move(kept));
    }
    std::lock_guard lock(_mutex);
    // The event and its record are stored under one lock, so both lists keep the same order when
    // several threads log.
    _events.push_back(std::move(event));
    // The JSON library turns a braced list of pairs that each start with a string into an object.
    RecordLocked({{"type", "event"}, {"name", name}, {"params", std::move(params)}});
}

void AnalyticsClient::SetUserProperty(const std::string& name, const std::string& value) {
    if (!_service.App().Require("SetUserProperty")) return;
    // Later tests run only while `why` is empty, so the warning gives the first reason found.
    std::string why = CheckName(name, MaxPropertyNameLength);
    if (why.empty() && std::find(ReservedPropertyNames.begin(), ReservedPropertyNames.end(), name) !=
                           ReservedPropertyNames.end())
        why = "is reserved";
    if (why.empty() && value.size() > MaxPropertyValueLength)
        why = "has a value longer than " + std::to_string(MaxPropertyValueLength) + " characters";
    if (!why.empty()) {
        engine::Log::Warning("Analytics service: user property \"", name, "\" ", why, "; property not set");
        return;
    }
    std::lock_guard lock(_mutex);
    // Setting a property again replaces its value here, while the records keep a line for each
    // accepted call.
    _userProperties[name] = value;
    RecordLocked({{"type", "user_property"}, {"name", name}, {"value", value}});
}

void AnalyticsClient::SetUserId(const std::string& id) {
    if (!_service.App().Require("SetUserId")) return;
    if (id.size() > MaxUserIdLength) {
        engine::Log::Warning("Analytics service: user id longer than ", MaxUserIdLength,
                             " characters; not set");
        return;
    }
    std::lock_guard lock(_mutex);
    _userId = id;
    RecordLocked({{"type", "user_id"}, {"value", id}});
}

void AnalyticsClient::GetAnalyticsInstanceId(
    std::function<void(const TaskResult&, const std::string&)> onMainThread) {
    // Asked on the calling thread before the task is queued. A refusal still goes through the
    // task, so the caller gets a failure with an empty id by the same route as a success.
    const bool available = _service.App().Require("GetAnalyticsInstanceId");
    _service.RunTask([this, available, onMainThread = std::move(onMainThread)] {
        std::string id;
        if (available) {
            std::lock_guard lock(_mutex);
            // Created on the first request and kept until Reset, so later requests get the same
            // id.
            if (_instanceId.empty()) _instanceId = NewInstanceId();
            id = _instanceId;
        }
        const TaskResult result =
            available ? TaskResult::Success() : TaskResult::Failure("the service's app is not initialised");
        // Result and id are captured by value, as the task's locals may be gone when the main
        // thread runs the answer.
        if (onMainThread) _service.PostToMain([onMainThread, result, id] { onMainThread(result, id); });
    });
}

// Returns a copy, so the caller can walk it while other threads go on recording.
std::vector<nlohmann::json> AnalyticsClient::Records() const {
    std::lock_guard lock(_mutex);
    return _records;
}

std::vector<RecordedEvent> AnalyticsClient::Events() const {
    std::lock_guard lock(_mutex);
    return _events;
}

std::map<std::string, std::string> AnalyticsClient::UserProperties() const {
    std::lock_guard lock(_mutex);
    return _userProperties;
}

std::string AnalyticsClient::UserId() const {
    std::lock_guard lock(_mutex);
    return _userId;
}

void AnalyticsClient::RecordLocked(nlohmann::json line) {
    // Under the caller's lock, so the file and memory agree on order across threads.
    _file.Append(line);
    _records.push_back(std::move(line));
}

// Clears the memory only; the file's path is changed through SetFile. The next instance id request
// makes a new id.
void AnalyticsClient::Reset() {
    std::lock_guard lock(_mutex);
    _records.clear();
    _events.clear();
    _userProperties.clear();
    _userId.clear();
    _instanceId.clear();
}

} // namespace sdk
