#include "sdk/mediation/MediationScenario.h"

#include "sdk/ads/AdScenarioReader.h"

namespace sdk {

namespace {

constexpr const char* Kind = "Mediation scenario";

bool ReadUnit(ScenarioReader& reader, MediationUnitScenario& unit) {
    return reader.Number("revenue", unit.revenue, 0.0, 1000.0) &&
           reader.Text("networkName", unit.networkName);
}

bool ReadFields(ScenarioReader& reader, MediationScenario& result) {
    return reader.Number("initSeconds", result.initSeconds, 0.0, 3600.0) &&
           reader.Number("screenDensity", result.screenDensity, 0.0f, 20.0f) &&
           reader.Bool("isTablet", result.isTablet) &&
           reader.Number("viewRefreshSeconds", result.viewRefreshSeconds, 1.0, 3600.0) &&
           reader.Number("mrecTopInset", result.mrecTopInset, 0.0f, 1000.0f) &&
           AdScenarioReader::Read(reader, result, ReadUnit);
}

} // namespace

const MediationUnitScenario& MediationScenario::Unit(const std::string& unitId) const {
    const auto it = units.find(unitId);
    return it == units.end() ? defaultUnit : it->second;
}

bool MediationScenario::FromJson(std::string_view text, std::string_view source, MediationScenario& out) {
    return ScenarioReader(Kind, source).Read(text, out, ReadFields);
}

bool MediationScenario::LoadFile(const std::filesystem::path& path, MediationScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
