/*
 * Describes the scenario's fields and ranges to the engine's registry and passes JSON reading to
 * ScenarioReader, which both load functions share. At run time Unit picks the settings that apply
 * to one ad unit.
 */
#include "sdk/mediation/MediationScenario.h"

#include "sdk/ads/AdScenarioFields.h"
#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {
constexpr const char* Kind = "Mediation scenario";
}

void MediationScenario::Register(engine::Registry& r) {
    // The base record is registered before the unit record that names it as its base.
    AdUnitScenario::Register(r);
    ENGINE_RECORD(r, MediationUnitScenario)
        .Base<AdUnitScenario>()
        .Field("revenue", &MediationUnitScenario::revenue, 0.0, 1000.0)
        .Field("networkName", &MediationUnitScenario::networkName);
    AdScenarioFields::Register(
        ENGINE_RECORD(r, MediationScenario)
            .Field("initSeconds", &MediationScenario::initSeconds, 0.0, 3600.0)
            .Field("screenDensity", &MediationScenario::screenDensity, 0.0f, 20.0f)
            .Field("isTablet", &MediationScenario::isTablet)
            .Field("viewRefreshSeconds", &MediationScenario::viewRefreshSeconds, 1.0, 3600.0)
            .Field("mrecTopInset", &MediationScenario::mrecTopInset, 0.0f, 1000.0f));
}

// A listed unit is returned whole; nothing from defaultUnit is merged in here. The reference
// points into this scenario, so it must not outlive it or a change to units.
const MediationUnitScenario& MediationScenario::Unit(const std::string& unitId) const {
    const auto it = units.find(unitId);
    return it == units.end() ? defaultUnit : it->second;
}

bool MediationScenario::FromJson(std::string_view text, std::string_view source, MediationScenario& out) {
    return ScenarioReader::Read(text, Kind, source, out);
}

bool MediationScenario::LoadFile(const std::filesystem::path& path, MediationScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
