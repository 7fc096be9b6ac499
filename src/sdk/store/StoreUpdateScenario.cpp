#include "sdk/store/StoreUpdateScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {
constexpr const char* Kind = "Store update scenario";
}

bool StoreUpdateScenario::FromJson(std::string_view text, std::string_view source, StoreUpdateScenario& out) {
    ScenarioReader reader(Kind, source);
    if (!reader.Parse(text)) return false;
    StoreUpdateScenario result = out;
    if (!reader.Bool("storeInstalled", result.storeInstalled) ||
        !reader.Bool("queryFails", result.queryFails) ||
        !reader.Int("availableVersionCode", result.availableVersionCode, 0, 2100000000) ||
        !reader.Bool("immediateAllowed", result.immediateAllowed) ||
        !reader.Bool("flexibleAllowed", result.flexibleAllowed) ||
        !reader.Bool("updateInProgress", result.updateInProgress) ||
        !reader.Name("userChoice", result.userChoice,
                     {{"Accept", UpdateChoice::Accept},
                      {"Cancel", UpdateChoice::Cancel},
                      {"Fail", UpdateChoice::Fail}}) ||
        !reader.Int("latencyMs", result.latencyMs, 0, 600000))
        return false;
    reader.WarnUnknown({"storeInstalled", "queryFails", "availableVersionCode", "immediateAllowed",
                        "flexibleAllowed", "updateInProgress", "userChoice", "latencyMs"});
    out = result;
    return true;
}

bool StoreUpdateScenario::LoadFile(const std::filesystem::path& path, StoreUpdateScenario& out) {
    const auto text = ScenarioReader::ReadFile(path, Kind);
    return text && FromJson(*text, path.string(), out);
}

} // namespace sdk
