/*
 * Ties the update scenario's fields to their JSON names and ranges, and passes text and files to
 * the shared reader under one label for its messages.
 */
#include "sdk/store/StoreUpdateScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {
constexpr const char* Kind = "Store update scenario";
}

void StoreUpdateScenario::Register(engine::Registry& r) {
    // Names the choices before the record whose userChoice field uses them. These spellings are
    // what a file writes, as in "userChoice": "Cancel".
    ENGINE_ENUM(r, UpdateChoice, Accept, Cancel, Fail);
    // The quoted names are the file's keys, so renaming one breaks existing files. The upper bound
    // of the version code still fits a 32-bit int, and latency may reach ten minutes.
    ENGINE_RECORD(r, StoreUpdateScenario)
        .Field("storeInstalled", &StoreUpdateScenario::storeInstalled)
        .Field("queryFails", &StoreUpdateScenario::queryFails)
        .Field("availableVersionCode", &StoreUpdateScenario::availableVersionCode, 0, 2100000000)
        .Field("immediateAllowed", &StoreUpdateScenario::immediateAllowed)
        .Field("flexibleAllowed", &StoreUpdateScenario::flexibleAllowed)
        .Field("updateInProgress", &StoreUpdateScenario::updateInProgress)
        .Field("userChoice", &StoreUpdateScenario::userChoice)
        .Field("latencyMs", &StoreUpdateScenario::latencyMs, 0, 600000);
}

bool StoreUpdateScenario::FromJson(std::string_view text, std::string_view source, StoreUpdateScenario& out) {
    return ScenarioReader::Read(text, Kind, source, out);
}

bool StoreUpdateScenario::LoadFile(const std::filesystem::path& path, StoreUpdateScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
