/*
 * Registers the scenario's fields as a record and passes JSON text or a file to the shared reader
 * under this scenario's label.
 */
#include "sdk/analytics/AnalyticsScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {
constexpr const char* Kind = "Analytics scenario";
}

void AnalyticsScenario::Register(engine::Registry& r) {
    // The status names are the enumerators' own spellings, so a scenario file writes "Missing"
    // with its capital.
    ENGINE_ENUM(r, DependencyStatus, Available, Disabled, Invalid, Missing, PermissionDenied, UpdateRequired,
                Updating, Other);
    // Latency may run from 0 to 600000 milliseconds, which is ten minutes.
    ENGINE_RECORD(r, AnalyticsScenario)
        .Field("dependencyStatus", &AnalyticsScenario::dependencyStatus)
        .Field("fetchSucceeds", &AnalyticsScenario::fetchSucceeds)
        .Field("activationFails", &AnalyticsScenario::activationFails)
        .Field("topicSubscriptionFails", &AnalyticsScenario::topicSubscriptionFails)
        .Field("latencyMs", &AnalyticsScenario::latencyMs, 0, 600000);
}

bool AnalyticsScenario::FromJson(std::string_view text, std::string_view source, AnalyticsScenario& out) {
    return ScenarioReader::Read(text, Kind, source, out);
}

bool AnalyticsScenario::LoadFile(const std::filesystem::path& path, AnalyticsScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
