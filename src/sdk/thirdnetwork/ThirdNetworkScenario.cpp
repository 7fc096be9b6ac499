#include "sdk/thirdnetwork/ThirdNetworkScenario.h"

#include "sdk/ads/AdScenarioReader.h"

namespace sdk {

namespace {

constexpr const char* Kind = "Third network scenario";

bool ReadUnit(ScenarioReader& reader, ThirdNetworkUnitScenario& unit) {
    return reader.Text("revenueUsd", unit.revenueUsd) && reader.Text("impressionJson", unit.impressionJson);
}

bool ReadFields(ScenarioReader& reader, ThirdNetworkScenario& result) {
    return AdScenarioReader::Read(reader, result, ReadUnit);
}

} // namespace

const ThirdNetworkUnitScenario& ThirdNetworkScenario::Unit(const std::string& unitId) const {
    const auto it = units.find(unitId);
    return it == units.end() ? defaultUnit : it->second;
}

bool ThirdNetworkScenario::FromJson(std::string_view text, std::string_view source,
                                    ThirdNetworkScenario& out) {
    return ScenarioReader(Kind, source).Read(text, out, ReadFields);
}

bool ThirdNetworkScenario::LoadFile(const std::filesystem::path& path, ThirdNetworkScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
