/*
 * Describes the scenario's fields to the engine's registry and reads scenarios from JSON text or a
 * file through the shared reader. Unit then picks the settings for one ad unit.
 */
#include "sdk/thirdnetwork/ThirdNetworkScenario.h"

#include "sdk/ads/AdScenarioFields.h"
#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {
constexpr const char* Kind = "Third network scenario";
}

void ThirdNetworkScenario::Register(engine::Registry& r) {
    // The base record goes in before the unit record that names it as its base.
    AdUnitScenario::Register(r);
    ENGINE_RECORD(r, ThirdNetworkUnitScenario)
        .Base<AdUnitScenario>()
        .Field("revenueUsd", &ThirdNetworkUnitScenario::revenueUsd)
        .Field("impressionJson", &ThirdNetworkUnitScenario::impressionJson);
    AdScenarioFields::Register(ENGINE_RECORD(r, ThirdNetworkScenario));
}

const ThirdNetworkUnitScenario& ThirdNetworkScenario::Unit(const std::string& unitId) const {
    const auto it = units.find(unitId);
    // An unknown unit gets the default settings, not an error. The result refers into this
    // scenario and must not outlive it.
    return it == units.end() ? defaultUnit : it->second;
}

bool ThirdNetworkScenario::FromJson(std::string_view text, std::string_view source,
                                    ThirdNetworkScenario& out) {
    return ScenarioReader::Read(text, Kind, source, out);
}

bool ThirdNetworkScenario::LoadFile(const std::filesystem::path& path, ThirdNetworkScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
