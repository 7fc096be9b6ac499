#include "sdk/analytics/AnalyticsScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {

constexpr const char* Kind = "Analytics scenario";

bool ReadFields(ScenarioReader& reader, AnalyticsScenario& result) {
    return reader.Parsed("dependencyStatus", result.dependencyStatus, ParseDependencyStatus,
                         "must be a status name") &&
           reader.Bool("fetchSucceeds", result.fetchSucceeds) &&
           reader.Bool("activationFails", result.activationFails) &&
           reader.Bool("topicSubscriptionFails", result.topicSubscriptionFails) &&
           reader.Int("latencyMs", result.latencyMs, 0, 600000);
}

} // namespace

bool AnalyticsScenario::FromJson(std::string_view text, std::string_view source, AnalyticsScenario& out) {
    return ScenarioReader(Kind, source).Read(text, out, ReadFields);
}

bool AnalyticsScenario::LoadFile(const std::filesystem::path& path, AnalyticsScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
