/*
 * Ties the review scenario's fields to their JSON names and passes text and files to the shared
 * reader under one label for its messages.
 */
#include "sdk/store/StoreReviewScenario.h"

#include "sdk/common/ScenarioReader.h"

namespace sdk {

namespace {
constexpr const char* Kind = "Store review scenario";
}

void StoreReviewScenario::Register(engine::Registry& r) {
    // The quoted names are the keys used in scenario files, so renaming one breaks existing files.
    // Latency runs from 0 to 600000 ms, which is ten minutes.
    ENGINE_RECORD(r, StoreReviewScenario)
        .Field("storeInstalled", &StoreReviewScenario::storeInstalled)
        .Field("requestFails", &StoreReviewScenario::requestFails)
        .Field("launchFails", &StoreReviewScenario::launchFails)
        .Field("latencyMs", &StoreReviewScenario::latencyMs, 0, 600000);
}

bool StoreReviewScenario::FromJson(std::string_view text, std::string_view source, StoreReviewScenario& out) {
    return ScenarioReader::Read(text, Kind, source, out);
}

bool StoreReviewScenario::LoadFile(const std::filesystem::path& path, StoreReviewScenario& out) {
    return ScenarioReader::LoadFile(path, Kind, out);
}

} // namespace sdk
