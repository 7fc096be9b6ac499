/*
 * Describes the scenario to the registry field by field, gives JSON text and files to the shared
 * reader under one label, and picks the settings that apply to a single ad unit.
 */
#include "sdk/secondnetwork/SecondNetworkScenario.h"

#include "sdk/ads/AdScenarioFields.h"
#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {
constexpr const char* Kind = "Second network scenario";
}

void SecondNetworkScenario::Register(engine::Registry& r) {
    // The base record is registered before the unit record that names it as its base.
    AdUnitScenario::Register(r);
    ENGINE_RECORD(r, SecondNetworkUnitScenario)
        .Base<AdUnitScenario>()
        .Field("paidMicros", &SecondNetworkUnitScenario::paidMicros, 0, 1'000'000'000'000)
        .Field("currency", &SecondNetworkUnitScenario::currency)
        .Field("collapsible", &SecondNetworkUnitScenario::collapsible)
        .Field("nativeTemplateHeight", &SecondNetworkUnitScenario::nativeTemplateHeight, 0.0f, 2000.0f);
    AdScenarioFields::Register(ENGINE_RECORD(r, SecondNetworkScenario)
                                   .Field("initSeconds", &SecondNetworkScenario::initSeconds, 0.0, 3600.0));
}

// Needs an exact id match; a listed unit is used whole, with nothing merged from defaultUnit here.
// If only "inter-unit" is listed, any other id gets defaultUnit. The reference points into this
// scenario, so don't keep it past a change to the scenario.
const SecondNetworkUnitScenario& SecondNetworkScenario::Unit(const std::string& unitId) const {
    const auto it = units.find(unitId);
    return it == units.end() ? defaultUnit : it->second;
}

bool SecondNetworkScenario::FromJson(std::string_view text, std::string_view source,
                                     SecondNetworkScenario& out) {
    return ScenarioReader::Read(text, Kind, source, out);
}

bool SecondNetworkScenario::LoadFile(const std::filesystem::path& path, SecondNetworkScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
