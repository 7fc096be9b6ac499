/*
 * Maps the scenario's fields to their JSON names and leaves the parsing to ScenarioReader, which
 * calls Register the first time a scenario of this type is read. LoadFile gets the text there and
 * comes back through FromJson.
 */
#include "sdk/attribution/AttributionScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {
constexpr const char* Kind = "Attribution scenario";
}

void AttributionScenario::Register(engine::Registry& r) {
    // Only latencyMs has a range: 600000, ten minutes, is accepted, 600001 is not.
    ENGINE_RECORD(r, AttributionScenario)
        .Field("deviceId", &AttributionScenario::deviceId)
        .Field("advertisingId", &AttributionScenario::advertisingId)
        .Field("limitAdTracking", &AttributionScenario::limitAdTracking)
        .Field("deferredDeepLink", &AttributionScenario::deferredDeepLink)
        .Field("latencyMs", &AttributionScenario::latencyMs, 0, 600000);
}

bool AttributionScenario::FromJson(std::string_view text, std::string_view source, AttributionScenario& out) {
    return ScenarioReader::Read(text, Kind, source, out);
}

bool AttributionScenario::LoadFile(const std::filesystem::path& path, AttributionScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
