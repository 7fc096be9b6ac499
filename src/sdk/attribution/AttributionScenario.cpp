#include "sdk/attribution/AttributionScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {

constexpr const char* Kind = "Attribution scenario";

bool ReadFields(ScenarioReader& reader, AttributionScenario& result) {
    return reader.Text("deviceId", result.deviceId) && reader.Text("advertisingId", result.advertisingId) &&
           reader.Bool("limitAdTracking", result.limitAdTracking) &&
           reader.Text("deferredDeepLink", result.deferredDeepLink) &&
           reader.Int("latencyMs", result.latencyMs, 0, 600000);
}

} // namespace

bool AttributionScenario::FromJson(std::string_view text, std::string_view source, AttributionScenario& out) {
    return ScenarioReader(Kind, source).Read(text, out, ReadFields);
}

bool AttributionScenario::LoadFile(const std::filesystem::path& path, AttributionScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
