#include "sdk/mediation/MediationScenario.h"

#include "sdk/ads/AdScenarioReader.h"

namespace sdk {

namespace {

constexpr const char* Kind = "Mediation scenario";

bool ReadUnit(const AdScenarioReader& reader, const std::string& path, const nlohmann::json& object,
              MediationUnitScenario& unit) {
    if (!reader.Object(object, path)) return false;
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        if (!unit.ReadField(reader, path + ".", key, value, known)) return false;
        if (known) continue;
        if (key == "revenue") {
            if (!reader.Number(value, path + ".revenue", 0.0, 1000.0, unit.revenue)) return false;
        } else if (key == "networkName") {
            if (!reader.Text(value, path + ".networkName", unit.networkName)) return false;
        } else {
            reader.Unknown(path + "." + key);
        }
    }
    return true;
}

} // namespace

const MediationUnitScenario& MediationScenario::Unit(const std::string& unitId) const {
    const auto it = units.find(unitId);
    return it == units.end() ? defaultUnit : it->second;
}

bool MediationScenario::FromJson(std::string_view text, std::string_view source, MediationScenario& out) {
    const AdScenarioReader reader(Kind, std::string(source));
    const auto root = reader.ParseObject(text);
    if (!root) return false;
    MediationScenario result = out;
    for (const auto& [key, value] : root->items()) {
        bool ok = true;
        if (key == "initSeconds") {
            ok = reader.Number(value, key, 0.0, 3600.0, result.initSeconds);
        } else if (key == "callbackThread") {
            ok = reader.Thread(value, key, result.callbackThread);
        } else if (key == "screenDensity") {
            double density = 0.0;
            ok = reader.Number(value, key, 0.0, 20.0, density);
            result.screenDensity = static_cast<float>(density);
        } else if (key == "isTablet") {
            ok = reader.Bool(value, key, result.isTablet);
        } else if (key == "viewRefreshSeconds") {
            ok = reader.Number(value, key, 1.0, 3600.0, result.viewRefreshSeconds);
        } else if (key == "mrecTopInset") {
            double inset = 0.0;
            ok = reader.Number(value, key, 0.0, 1000.0, inset);
            result.mrecTopInset = static_cast<float>(inset);
        } else if (key == "defaultUnit") {
            ok = ReadUnit(reader, key, value, result.defaultUnit);
        } else if (key == "units") {
            ok = reader.Object(value, key);
            for (auto it = value.begin(); ok && it != value.end(); ++it) {
                MediationUnitScenario unit = result.defaultUnit;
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

bool MediationScenario::LoadFile(const std::filesystem::path& path, MediationScenario& out) {
    const auto text = AdScenarioReader::ReadFile(path, Kind);
    return text && FromJson(*text, path.string(), out);
}

} // namespace sdk
