#include "sdk/thirdnetwork/ThirdNetworkScenario.h"

#include "sdk/ads/AdScenarioReader.h"

namespace sdk {

namespace {

constexpr const char* Kind = "Third network scenario";

bool ReadUnit(const AdScenarioReader& reader, const std::string& path, const nlohmann::json& object,
              ThirdNetworkUnitScenario& unit) {
    if (!reader.Object(object, path)) return false;
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        if (!unit.ReadField(reader, path + ".", key, value, known)) return false;
        if (known) continue;
        const std::string field = path + "." + key;
        bool ok = true;
        if (key == "revenueUsd")
            ok = reader.Text(value, field, unit.revenueUsd);
        else if (key == "impressionJson")
            ok = reader.Text(value, field, unit.impressionJson);
        else
            reader.Unknown(field);
        if (!ok) return false;
    }
    return true;
}

} // namespace

const ThirdNetworkUnitScenario& ThirdNetworkScenario::Unit(const std::string& unitId) const {
    const auto it = units.find(unitId);
    return it == units.end() ? defaultUnit : it->second;
}

bool ThirdNetworkScenario::FromJson(std::string_view text, std::string_view source,
                                    ThirdNetworkScenario& out) {
    const AdScenarioReader reader(Kind, std::string(source));
    const auto root = reader.ParseObject(text);
    if (!root) return false;
    ThirdNetworkScenario result = out;
    for (const auto& [key, value] : root->items()) {
        bool ok = true;
        if (key == "callbackThread") {
            ok = reader.Thread(value, key, result.callbackThread);
        } else if (key == "defaultUnit") {
            ok = ReadUnit(reader, key, value, result.defaultUnit);
        } else if (key == "units") {
            ok = reader.Object(value, key);
            for (auto it = value.begin(); ok && it != value.end(); ++it) {
                ThirdNetworkUnitScenario unit = result.defaultUnit;
                ok = ReadUnit(reader, "units." + it.key(), it.value(), unit);
                result.units[it.key()] = unit;
            }
        } else {
            reader.Unknown(key);
        }
        if (!ok) return false;
    }
    out = result;
    return true;
}

bool ThirdNetworkScenario::LoadFile(const std::filesystem::path& path, ThirdNetworkScenario& out) {
    const auto text = AdScenarioReader::ReadFile(path, Kind);
    return text && FromJson(*text, path.string(), out);
}

} // namespace sdk
