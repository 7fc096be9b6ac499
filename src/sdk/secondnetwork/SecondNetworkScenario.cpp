#include "sdk/secondnetwork/SecondNetworkScenario.h"

#include "sdk/ads/AdScenarioReader.h"

namespace sdk {

namespace {

constexpr const char* Kind = "Second network scenario";

bool ReadUnit(const AdScenarioReader& reader, const std::string& path, const nlohmann::json& object,
              SecondNetworkUnitScenario& unit) {
    if (!reader.Object(object, path)) return false;
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        if (!unit.ReadField(reader, path + ".", key, value, known)) return false;
        if (known) continue;
        const std::string field = path + "." + key;
        bool ok = true;
        if (key == "paidMicros") {
            ok = reader.Integer(value, field, 0, 1'000'000'000'000, unit.paidMicros);
        } else if (key == "currency") {
            ok = reader.Text(value, field, unit.currency);
        } else if (key == "collapsible") {
            ok = reader.Bool(value, field, unit.collapsible);
        } else if (key == "nativeTemplateHeight") {
            double height = 0.0;
            ok = reader.Number(value, field, 0.0, 2000.0, height);
            unit.nativeTemplateHeight = static_cast<float>(height);
        } else {
            reader.Unknown(field);
        }
        if (!ok) return false;
    }
    return true;
}

} // namespace

const SecondNetworkUnitScenario& SecondNetworkScenario::Unit(const std::string& unitId) const {
    const auto it = units.find(unitId);
    return it == units.end() ? defaultUnit : it->second;
}

bool SecondNetworkScenario::FromJson(std::string_view text, std::string_view source,
                                     SecondNetworkScenario& out) {
    const AdScenarioReader reader(Kind, std::string(source));
    const auto root = reader.ParseObject(text);
    if (!root) return false;
    SecondNetworkScenario result = out;
    for (const auto& [key, value] : root->items()) {
        bool ok = true;
        if (key == "initSeconds") {
            ok = reader.Number(value, key, 0.0, 3600.0, result.initSeconds);
        } else if (key == "callbackThread") {
            ok = reader.Thread(value, key, result.callbackThread);
        } else if (key == "defaultUnit") {
            ok = ReadUnit(reader, key, value, result.defaultUnit);
        } else if (key == "units") {
            ok = reader.Object(value, key);
            for (auto it = value.begin(); ok && it != value.end(); ++it) {
                SecondNetworkUnitScenario unit = result.defaultUnit;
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

bool SecondNetworkScenario::LoadFile(const std::filesystem::path& path, SecondNetworkScenario& out) {
    const auto text = AdScenarioReader::ReadFile(path, Kind);
    return text && FromJson(*text, path.string(), out);
}

} // namespace sdk
