#include "sdk/store/StoreUpdateScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {

constexpr const char* Kind = "Store update scenario";

bool ReadFields(ScenarioReader& reader, StoreUpdateScenario& result) {
    return reader.Bool("storeInstalled", result.storeInstalled) &&
           reader.Bool("queryFails", result.queryFails) &&
           reader.Int("availableVersionCode", result.availableVersionCode, 0, 2100000000) &&
           reader.Bool("immediateAllowed", result.immediateAllowed) &&
           reader.Bool("flexibleAllowed", result.flexibleAllowed) &&
           reader.Bool("updateInProgress", result.updateInProgress) &&
           reader.Name("userChoice", result.userChoice,
                       {{"Accept", UpdateChoice::Accept},
                        {"Cancel", UpdateChoice::Cancel},
                        {"Fail", UpdateChoice::Fail}}) &&
           reader.Int("latencyMs", result.latencyMs, 0, 600000);
}

} // namespace

bool StoreUpdateScenario::FromJson(std::string_view text, std::string_view source, StoreUpdateScenario& out) {
    return ScenarioReader(Kind, source).Read(text, out, ReadFields);
}

bool StoreUpdateScenario::LoadFile(const std::filesystem::path& path, StoreUpdateScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
