#pragma once
// Reads the part of a scenario that every ad network stand-in shares: "callbackThread" ("main" or
// "sdk"), a "defaultUnit", and "units" by id, each listed unit starting from the default unit. The
// network reads its own top-level fields itself and its own unit fields with `readOwnUnit`.

#include "sdk/ads/CallbackThread.h"
#include "sdk/common/ScenarioReader.h"

#include <map>
#include <string>

namespace sdk {

class AdScenarioReader {
public:
    // `Scenario` has `callbackThread`, `defaultUnit` and `units`; its unit type derives from
    // AdUnitScenario. `readOwnUnit(reader, unit)` returns false for a bad value.
    template <typename Scenario, typename ReadOwnUnit>
    static bool Read(ScenarioReader& reader, Scenario& scenario, ReadOwnUnit readOwnUnit) {
        const auto readUnit = [&](ScenarioReader& fields, auto& unit) {
            return unit.ReadShared(fields) && readOwnUnit(fields, unit);
        };
        if (!ReadCallbackThread(reader, scenario.callbackThread) ||
            !reader.Nested("defaultUnit",
                           [&](ScenarioReader& fields) { return readUnit(fields, scenario.defaultUnit); }))
            return false;
        return reader.EachMember("units", [&](const std::string& unitId, ScenarioReader& fields) {
            auto unit = scenario.defaultUnit;
            if (!readUnit(fields, unit)) return false;
            scenario.units[unitId] = std::move(unit);
            return true;
        });
    }

    // "callbackThread": "main" or "sdk".
    static bool ReadCallbackThread(ScenarioReader& reader, CallbackThread& out);
};

} // namespace sdk
