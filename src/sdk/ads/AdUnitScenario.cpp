/*
 * Describes an ad unit's fields to the engine's registry, with limits for the numeric ones.
 */
#include "sdk/ads/AdUnitScenario.h"

#include "sdk/ads/CallbackThread.h"

#include "engine/core/Registry.h"

namespace sdk {

namespace {
constexpr double MaxSeconds = 3600.0;
}

void AdUnitScenario::Register(engine::Registry& r) {
    // The names are written out in lower case to match those ParseCallbackThread accepts.
    r.Enum<CallbackThread>(
        {{"main", static_cast<int>(CallbackThread::Main)}, {"sdk", static_cast<int>(CallbackThread::Sdk)}});
    // The lower limit of -1 leaves room for the "never" value of the auto-close and click delays;
    // loading and reward times start at 0.
    ENGINE_RECORD(r, AdUnitScenario)
        .Field("fill", &AdUnitScenario::fill)
        .Field("failFirstLoads", &AdUnitScenario::failFirstLoads, 0, 1000000)
        .Field("loadSeconds", &AdUnitScenario::loadSeconds, 0.0, MaxSeconds)
        .Field("errorCode", &AdUnitScenario::errorCode, -1000000, 1000000)
        .Field("errorMessage", &AdUnitScenario::errorMessage)
        .Field("showFails", &AdUnitScenario::showFails)
        .Field("autoCloseSeconds", &AdUnitScenario::autoCloseSeconds, -1.0, MaxSeconds)
        .Field("rewardAfterSeconds", &AdUnitScenario::rewardAfterSeconds, 0.0, MaxSeconds)
        .Field("clickAfterSeconds", &AdUnitScenario::clickAfterSeconds, -1.0, MaxSeconds);
}

} // namespace sdk
