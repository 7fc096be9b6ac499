#include "sdk/attribution/AttributionScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {
constexpr const char* Kind = "Attribution scenario";
}

bool AttributionScenario::FromJson(std::string_view text, std::string_view source, AttributionScenario& out) {
    ScenarioReader reader(Kind, source);
    if (!reader.Parse(text)) return false;
    AttributionScenario result = out;
    if (!reader.Text("deviceId", result.deviceId) || !reader.Text("advertisingId", result.advertisingId) ||
        !reader.Bool("limitAdTracking", result.limitAdTracking) ||
        !reader.Text("deferredDeepLink", result.deferredDeepLink) ||
        !reader.Int("latencyMs", result.latencyMs, 0, 600000))
        return false;
    reader.WarnUnknown({"deviceId", "advertisingId", "limitAdTracking", "deferredDeepLink", "latencyMs"});
    out = std::move(result);
    return true;
}

bool AttributionScenario::LoadFile(const std::filesystem::path& path, AttributionScenario& out) {
    const auto text = ScenarioReader::ReadFile(path, Kind);
    return text && FromJson(*text, path.string(), out);
}

} // namespace sdk
