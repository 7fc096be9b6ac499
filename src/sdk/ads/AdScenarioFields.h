#pragma once
// The part of a scenario that every ad network stand-in shares: "callbackThread" ("main" or "sdk"), a
// "defaultUnit", and "units" by id, each listed unit starting from the default unit. The network
// registers its own top-level fields and its own unit record (based on AdUnitScenario) itself.

#include "sdk/ads/AdUnitScenario.h"
#include "sdk/ads/CallbackThread.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Registry.h"

#include <string>

namespace sdk {

class AdScenarioFields {
public:
    // Adds the shared fields to the scenario record `type`; `Scenario` has `callbackThread`,
    // `defaultUnit` and `units`.
    template <typename Scenario> static void Register(engine::TypeBuilder<Scenario> type) {
        type.Field("callbackThread", &Scenario::callbackThread)
            .Field("defaultUnit", &Scenario::defaultUnit) // before "units", which start from it
            .Field("units", &ReadUnits<Scenario>);
    }

private:
    template <typename Scenario>
    static bool ReadUnits(Scenario& scenario, const engine::Json& value, engine::ReadContext& ctx) {
        if (!value.is_object()) return ctx.Error("must be an object"), false;
        bool ok = true;
        const std::string outer = ctx.field;
        for (auto it = value.begin(); it != value.end(); ++it) {
            auto unit = scenario.defaultUnit;
            ctx.field = ctx.Below(it.key());
            if (engine::FieldCodec<decltype(unit)>::Read(it.value(), unit, ctx))
                scenario.units[it.key()] = std::move(unit);
            else
                ok = false;
            ctx.field = outer;
        }
        return ok;
    }
};

} // namespace sdk
