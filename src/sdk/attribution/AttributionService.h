#pragma once
// Stand-in for the install-attribution service. One instance per process, like the real SDK. Nothing
// reaches the network: what the service would send (the start, events, ad revenues) is appended as
// JSON lines to "attribution_events.jsonl" in the data directory, the app token only as a short
// fingerprint, since the file is plain text on the device. Like the real service it accepts
// events only once started, and gives the device id only once started and its first session is
// tracked: an id asked for earlier is answered after the start. Every call is thread-safe; answers
// come on the main thread (through engine::MainThread) after the scenario's latency.

#include "sdk/analytics/JsonLinesFile.h"
#include "sdk/analytics/TaskThread.h"
#include "sdk/attribution/AttributionAdRevenue.h"
#include "sdk/attribution/AttributionConfig.h"
#include "sdk/attribution/AttributionEvent.h"
#include "sdk/attribution/AttributionScenario.h"
#include "sdk/common/StandInService.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

class AttributionService : public StandInService<AttributionScenario> {
public:
    static constexpr const char* EventsFileName = "attribution_events.jsonl";
    using IdCallback = std::function<void(const std::string&)>;

    static AttributionService& Get();

    // The app passes its persistent data folder; tests a temporary one. An empty folder keeps the
    // records in memory only.
    void Configure(std::filesystem::path dataDir, AttributionScenario scenario = {});
    // Uses AttributionScenario::FileName in `dataDir` when it is there; false when absent or bad.
    bool LoadScenario(const std::filesystem::path& dataDir);

    // Starts tracking; refused with an error without an app token, and ignored once started.
    void Start(const AttributionConfig& config);
    bool IsStarted() const;
    // Refused, with an error, before the start and without a token.
    void TrackEvent(const AttributionEvent& event);
    // Refused, with an error, before the start and without a source.
    void TrackAdRevenue(const AttributionAdRevenue& revenue);
    // The service's id of this device; empty when it has none.
    void GetDeviceId(IdCallback onMainThread);
    // The platform's advertising id; empty when the user limited ad tracking.
    void GetAdvertisingId(IdCallback onMainThread);

    // What the service received, in order, as written to the file.
    std::vector<nlohmann::json> Records() const;
    // Calls refused so far (events and revenues before the start or without their required field).
    int RefusedCount() const;

    // Back to a fresh install: pending answers are dropped, records cleared, the default scenario and
    // no data folder. Waits for a running job first. Not from the service's thread; for tests.
    void Reset();
    // Waits until no delayed answer is queued or being handed over.
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    AttributionService() = default;
    void Record(nlohmann::json line);
    bool Refuse(const std::string& message);
    // Hands `answer` to the main thread after the scenario's latency, unless Reset comes first.
    void Answer(std::function<void()> answer);

    bool _started = false;
    std::vector<IdCallback> _pendingDeviceIdCallbacks;
    std::vector<nlohmann::json> _records;
    int _refused = 0;
    JsonLinesFile _file;
    std::atomic<std::uint64_t> _generation{1};
    TaskThread _thread{"Attribution service thread"};
};

} // namespace sdk
