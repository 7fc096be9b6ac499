#include "sdk/ads/AdUnitScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {
constexpr double MaxSeconds = 3600.0;
}

bool AdUnitScenario::ReadShared(ScenarioReader& reader) {
    return reader.Bool("fill", fill) && reader.Int("failFirstLoads", failFirstLoads, 0, 1000000) &&
           reader.Number("loadSeconds", loadSeconds, 0.0, MaxSeconds) &&
           reader.Int("errorCode", errorCode, -1000000, 1000000) &&
           reader.Text("errorMessage", errorMessage) && reader.Bool("showFails", showFails) &&
           reader.Number("autoCloseSeconds", autoCloseSeconds, -1.0, MaxSeconds) &&
           reader.Number("rewardAfterSeconds", rewardAfterSeconds, 0.0, MaxSeconds) &&
           reader.Number("clickAfterSeconds", clickAfterSeconds, -1.0, MaxSeconds);
}

} // namespace sdk
