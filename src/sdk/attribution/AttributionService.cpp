/*
 * Records starts, events and ad revenues, and delivers ids and deep links through delayed
 * callbacks. Start opens the gate: before it, tracking calls are counted as refused and device id
 * requests wait in a list. Accepted calls build a JSON line for Record; callbacks go through
 * Answer, which waits on the task thread and then posts to the main thread. The mutex is not
 * recursive, so methods let go of it before they call Record, Answer, Refuse or Scenario, which
 * lock it themselves.
 */
#include "sdk/attribution/AttributionService.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/StaticState.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace sdk {

namespace {

// The 32-bit FNV-1a hash of the token in hex: enough to tell which token was given, never the token.
std::string TokenFingerprint(const std::string& token) {
    // The start value and the multiplier below are the standard 32-bit FNV-1a constants, and the
    // xor has to come before the multiplication. The token "a" gives e40c292c.
    std::uint32_t hash = 0x811c9dc5u;
    for (const unsigned char c : token) {
        hash ^= c;
        hash *= 0x01000193u;
    }
    // Eight hex digits and the terminating zero; %08x pads small hashes, so the fingerprint has a
    // fixed length.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
    return text;
}

} // namespace

AttributionService& AttributionService::Get() {
    static AttributionService service;
    // A static initialiser runs once even with concurrent callers, so the reset is added a single
    // time however often Get is called.
    static const bool registered =
        (engine::StaticState::AddReset("sdk.AttributionService", [] { service.Reset(); }), true);
    (void)registered;
    return service;
}

void AttributionService::Configure(std::filesystem::path dataDir, AttributionScenario scenario) {
    // An empty folder must stay an empty path: joined with the file name it would become a
    // relative path into the current directory.
    _file.SetPath(dataDir.empty() ? std::filesystem::path() : dataDir / EventsFileName);
    std::lock_guard lock(_mutex);
    _scenario = std::move(scenario);
}

bool AttributionService::LoadScenario(const std::filesystem::path& dataDir) {
    return ReadScenarioFile(dataDir / AttributionScenario::FileName) == ScenarioFile::Read;
}

void AttributionService::Start(const AttributionConfig& config) {
    std::vector<IdCallback> pending;
    std::string deviceId;
    std::string deepLink;
    {
        std::lock_guard lock(_mutex);
        if (_started) {
            engine::Log::Warning("Attribution service: already started; this start is ignored");
            return;
        }
        if (config.appToken.empty()) {
            engine::Log::Error("Attribution service: missing app token; the service is not started");
            return;
        }
        // The flag and the swap share one lock with the check in GetDeviceId. A request is
        // therefore either already in the list and taken here, or sees the service started and
        // answers itself; none is lost or answered twice.
        _started = true;
        pending.swap(_pendingDeviceIdCallbacks);
        deviceId = _scenario.deviceId;
        if (config.deferredDeepLinkOpening) deepLink = _scenario.deferredDeepLink;
    }
    Record({{"type", "start"},
            {"appTokenFingerprint", TokenFingerprint(config.appToken)},
            {"environment", AttributionEnvironmentName(config.environment)},
            {"logLevel", AttributionLogLevelName(config.logLevel)},
            {"sendInBackground", config.sendInBackground},
            {"deferredDeepLinkOpening", config.deferredDeepLinkOpening},
            {"deferredDeepLinkCallback", static_cast<bool>(config.deferredDeepLinkCallback)},
            {"consentWaitSeconds", config.consentWaitSeconds}});
    // The latency of a waiting request counts from here: asked for 5 s before the start with a
    // latency of 300 ms, the id comes about 300 ms after the start.
    for (IdCallback& callback : pending)
        Answer([callback = std::move(callback), deviceId] { callback(deviceId); });
    // Empty both when the scenario has no link and when the config left deferredDeepLinkOpening
    // off.
    if (deepLink.empty()) return;
    if (config.deferredDeepLinkCallback)
        Answer([callback = config.deferredDeepLinkCallback, deepLink] { callback(deepLink); });
    else
        Record({{"type", "deep_link_opened"}, {"link", deepLink}});
}

bool AttributionService::IsStarted() const {
    std::lock_guard lock(_mutex);
    return _started;
}

bool AttributionService::Refuse(const std::string& message) {
    {
        std::lock_guard lock(_mutex);
        ++_refused;
    }
    engine::Log::Error("Attribution service: ", message);
    return false;
}

void AttributionService::TrackEvent(const AttributionEvent& event) {
    if (!IsStarted()) {
        Refuse("not started; event \"" + event.token + "\" dropped");
        return;
    }
    if (event.token.empty()) {
        Refuse("missing event token; event dropped");
        return;
    }
    nlohmann::json line = {{"type", "event"}, {"token", event.token}};
    // Starts as an object so that an event without parameters is written with {} and not null. A
    // repeated key keeps its last value: ("a", "1") then ("a", "2") gives {"a": "2"}.
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& [key, value] : event.callbackParameters)
        parameters[key] = value;
    line["callbackParameters"] = std::move(parameters);
    if (event.revenue) {
        // A bad revenue costs the event only its revenue and currency. The isfinite test is needed
        // because NaN passes the comparison with 0.0 and JSON has no form for it; an amount of 0.0
        // with a currency is kept.
        if (!std::isfinite(*event.revenue) || *event.revenue < 0.0 || event.currency.empty())
            engine::Log::Warning("Attribution service: invalid revenue on event \"", event.token,
                                 "\"; tracked without it");
        else
            line.update({{"revenue", *event.revenue}, {"currency", event.currency}});
    }
    Record(std::move(line));
}

void AttributionService::TrackAdRevenue(const AttributionAdRevenue& revenue) {
    if (!IsStarted()) {
        Refuse("not started; ad revenue from \"" + revenue.source + "\" dropped");
        return;
    }
    if (revenue.source.empty()) {
        Refuse("missing ad revenue source; ad revenue dropped");
        return;
    }
    nlohmann::json line = {{"type", "ad_revenue"},           {"source", revenue.source},
                           {"network", revenue.network},     {"unit", revenue.unit},
                           {"placement", revenue.placement}, {"impressionsCount", revenue.impressionsCount}};
    // An absent revenue is left out silently, while one that is present but unusable is warned
    // about; the line is recorded either way.
    if (revenue.revenue && std::isfinite(*revenue.revenue) && !revenue.currency.empty())
        line.update({{"revenue", *revenue.revenue}, {"currency", revenue.currency}});
    else if (revenue.revenue)
        engine::Log::Warning("Attribution service: invalid ad revenue value from \"", revenue.source,
                             "\"; tracked without it");
    Record(std::move(line));
}

void AttributionService::GetDeviceId(IdCallback onMainThread) {
    if (!onMainThread) return;
    std::string deviceId;
    {
        std::lock_guard lock(_mutex);
        if (!_started) {
            _pendingDeviceIdCallbacks.push_back(std::move(onMainThread));
            return;
        }
        // The id is fixed when the request is made; a scenario set during the latency does not
        // change this answer.
        deviceId = _scenario.deviceId;
    }
    Answer([callback = std::move(onMainThread), deviceId] { callback(deviceId); });
}

void AttributionService::GetAdvertisingId(IdCallback onMainThread) {
    if (!onMainThread) return;
    // One copy, so the flag and the id come from the same scenario even if another thread sets a
    // new one. This request does not depend on the start.
    const AttributionScenario scenario = Scenario();
    const std::string id = scenario.limitAdTracking ? std::string() : scenario.advertisingId;
    Answer([callback = std::move(onMainThread), id] { callback(id); });
}

std::vector<nlohmann::json> AttributionService::Records() const {
    std::lock_guard lock(_mutex);
    return _records;
}

int AttributionService::RefusedCount() const {
    std::lock_guard lock(_mutex);
    return _refused;
}

void AttributionService::Record(nlohmann::json line) {
    // Under the lock, so the file and the in-memory list keep one order.
    std::lock_guard lock(_mutex);
    // The file comes first because the push moves the line's content away.
    _file.Append(line);
    _records.push_back(std::move(line));
}

void AttributionService::Answer(std::function<void()> answer) {
    // Ties the answer to the current run: asked for in generation 1, it is dropped once Reset has
    // made it 2.
    const std::uint64_t generation = _generation.load();
    const auto delay = std::chrono::milliseconds(Scenario().latencyMs);
    _thread.Schedule(delay, [this, generation, answer = std::move(answer)] {
        if (generation != _generation.load()) return;
        engine::MainThread::Post([this, generation, answer] {
            // Checked again because Reset can come after the post, when clearing the task thread
            // no longer reaches this answer.
            if (generation == _generation.load()) answer();
        });
    });
}

void AttributionService::Reset() {
    // Raised before Clear, so an answer that a running job posts while Clear waits for it is
    // already stale.
    _generation.fetch_add(1);
    _thread.Clear();
    // Locks the mutex itself, so it has to run before the lock below is taken.
    Configure({}, {});
    std::lock_guard lock(_mutex);
    _started = false;
    _pendingDeviceIdCallbacks.clear();
    _records.clear();
    _refused = 0;
}

bool AttributionService::WaitIdle(std::chrono::milliseconds timeout) {
    // Covers the task thread only: answers already posted may still be waiting for the main
    // thread.
    return _thread.WaitIdle(timeout);
}

} // namespace sdk
