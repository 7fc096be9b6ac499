#include "sdk/ads/AdUnitScenario.h"

namespace sdk {

namespace {
constexpr double MaxSeconds = 3600.0;
}

bool AdUnitScenario::ReadField(const AdScenarioReader& reader, const std::string& path,
                               const std::string& key, const nlohmann::json& value, bool& known) {
    known = true;
    const std::string field = path + key;
    if (key == "fill") return reader.Bool(value, field, fill);
    if (key == "failFirstLoads") return reader.Int(value, field, 0, 1000000, failFirstLoads);
    if (key == "loadSeconds") return reader.Number(value, field, 0.0, MaxSeconds, loadSeconds);
    if (key == "errorCode") return reader.Int(value, field, -1000000, 1000000, errorCode);
    if (key == "errorMessage") return reader.Text(value, field, errorMessage);
    if (key == "showFails") return reader.Bool(value, field, showFails);
    if (key == "autoCloseSeconds") return reader.Number(value, field, -1.0, MaxSeconds, autoCloseSeconds);
    if (key == "rewardAfterSeconds") return reader.Number(value, field, 0.0, MaxSeconds, rewardAfterSeconds);
    if (key == "clickAfterSeconds") return reader.Number(value, field, -1.0, MaxSeconds, clickAfterSeconds);
    known = false;
    return true;
}

} // namespace sdk
