#include "sdk/secondnetwork/SecondNetworkScenario.h"

#include "sdk/ads/AdScenarioReader.h"

namespace sdk {

namespace {

constexpr const char* Kind = "Second network scenario";

bool ReadUnit(ScenarioReader& reader, SecondNetworkUnitScenario& unit) {
    return reader.Integer("paidMicros", unit.paidMicros, 0, 1'000'000'000'000) &&
           reader.Text("currency", unit.currency) && reader.Bool("collapsible", unit.collapsible) &&
           reader.Number("nativeTemplateHeight", unit.nativeTemplateHeight, 0.0f, 2000.0f);
}

bool ReadFields(ScenarioReader& reader, SecondNetworkScenario& result) {
    return reader.Number("initSeconds", result.initSeconds, 0.0, 3600.0) &&
           AdScenarioReader::Read(reader, result, ReadUnit);
}

} // namespace

const SecondNetworkUnitScenario& SecondNetworkScenario::Unit(const std::string& unitId) const {
    const auto it = units.find(unitId);
    return it == units.end() ? defaultUnit : it->second;
}

bool SecondNetworkScenario::FromJson(std::string_view text, std::string_view source,
                                     SecondNetworkScenario& out) {
    return ScenarioReader(Kind, source).Read(text, out, ReadFields);
}

bool SecondNetworkScenario::LoadFile(const std::filesystem::path& path, SecondNetworkScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
